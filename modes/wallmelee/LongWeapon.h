#pragma once
// The rod of the rod-beat fighter. Minimal form: its level, which the follow camera backs off by and
// the walking hook speeds the fighter up with; the rod-beat work completes it in place.

#include <cstdint>

#include "engine/Component.h"

class LongWeapon : public engine::Component {
 public:
  /// The rod's level, within 0 ... 120.
  int32_t LevelNum = 10;
  int32_t GetLevelNum() const { return LevelNum; }
};
