#pragma once
// Per-axis step toward a target.

#include "engine/Math.h"

struct MyVector {
  /// `tovalue` when within `speed` of `fromvalue`; otherwise one step of `speed` toward it.
  static float GetLerpValue(float fromvalue, float tovalue, float speed);
  /// Each axis steps toward its target by at most `speed`, independently (so the whole step is not
  /// along the straight line and can be up to sqrt(3) x speed long).
  static engine::Vec3 MyLerp(engine::Vec3 from, engine::Vec3 to, float speed);
};
