#pragma once
// The rod of the rod-beat fighter. Its level (0 ... 120) is what a landed attack spends: a wall costs
// 10, a monster or the boss 6; every stack cube the fighter collects adds one. The rod's object grows
// with the level every frame, so a long rod reads as a strong one.
//
// A reset gives the rod back the level it was created with (10), so a retry starts as strong as the
// first attempt.

#include <cstdint>

#include "engine/Component.h"

class LongWeapon : public engine::Component {
 public:
  static constexpr int32_t kMinLevel = 0;
  static constexpr int32_t kMaxLevel = 120;
  /// The level of a fresh rod, and of a reset one.
  static constexpr int32_t kStartLevel = 10;

  /// The rod's level, within 0 ... 120.
  int32_t LevelNum = kStartLevel;

  /// Adds `addnum` (negative spends), clamped to 0 ... 120.
  void LevelAdd(int32_t addnum);
  int32_t GetLevelNum() const { return LevelNum; }
  /// Both give the rod back its level at creation.
  void ResetLevel();
  void ResetWeapon();

  // The rod's size for its level.
  float GetScalX() const;
  float GetScalY() const;
  float GetScalZ() const;
  float GetX() const;
  float GetScalXY() const;
  float GetPositionY() const;

  void awake() override;
  /// The rod's local scale := (GetScalX, GetScalY, GetScalZ).
  void update() override;

 private:
  int32_t createdLevel_ = kStartLevel;
};
