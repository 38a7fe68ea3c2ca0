/*
 * Keeps one clamped level and derives the rod's scale from it each frame, so callers change only
 * the level and the visible size follows.
 */
#include "modes/wallmelee/LongWeapon.h"

#include <algorithm>

#include "engine/GameObject.h"

void LongWeapon::awake() {
  // Clamped before it is remembered, so a reset cannot bring back a level outside the range.
  LevelNum = std::clamp(LevelNum, kMinLevel, kMaxLevel);
  createdLevel_ = LevelNum;
}

void LongWeapon::LevelAdd(int32_t addnum) {
  // Summed in 64 bits so a large addnum cannot overflow before the clamp; level 4 with -10 gives
  // -6, stored as 0.
  const int64_t sum = static_cast<int64_t>(LevelNum) + addnum;
  LevelNum = static_cast<int32_t>(std::clamp<int64_t>(sum, kMinLevel, kMaxLevel));
}

void LongWeapon::ResetLevel() { LevelNum = createdLevel_; }
void LongWeapon::ResetWeapon() { LevelNum = createdLevel_; }

// At level 10 the scale is (0.8, 0.4, 0.8); at 120 it is (6.3, 1.5, 6.3).
float LongWeapon::GetScalX() const { return 0.3f + 0.05f * static_cast<float>(LevelNum); }
float LongWeapon::GetScalY() const { return 0.3f + 0.01f * static_cast<float>(LevelNum); }
float LongWeapon::GetScalZ() const { return 0.3f + 0.05f * static_cast<float>(LevelNum); }
float LongWeapon::GetX() const { return static_cast<float>(1 - LevelNum) * 0.01f; }
float LongWeapon::GetScalXY() const { return static_cast<float>(LevelNum); }
float LongWeapon::GetPositionY() const { return static_cast<float>(LevelNum) / 6.f; }

void LongWeapon::update() { transform().setLocalScale(engine::Vec3(GetScalX(), GetScalY(), GetScalZ())); }
