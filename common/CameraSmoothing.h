#pragma once
// The smoothing step every follow camera uses once per frame: a move toward a goal by the fraction
// clamp01(frame duration x rate) of the remaining way (a jump straight to the goal when that reaches
// 1), and the normalised linear blend of rotations.

#include <algorithm>

#include "engine/Math.h"

namespace camera_smoothing {

inline float Fraction(float dt, float rate) { return std::clamp(dt * rate, 0.f, 1.f); }

inline engine::Vec3 Toward(engine::Vec3 from, engine::Vec3 goal, float dt, float rate) {
  const float k = Fraction(dt, rate);
  return k >= 1.f ? goal : from + (goal - from) * k;
}

/// Normalised linear blend of two rotations by `t` in [0, 1], along the shorter way.
inline engine::Quat Nlerp(engine::Quat a, engine::Quat b, float t) {
  if (glm::dot(a, b) < 0.f) b = -b;
  const engine::Quat q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
  const float len = glm::length(q);
  return len > 0.f ? q / len : b;
}

}  // namespace camera_smoothing
