#pragma once
// The push character's size, which is its life. Fruit and books make it grow, traps and walls make it
// shrink; the object's scale follows the size every frame. The size is held in whole tenths (6 means
// 0.6) so that every step of 0.2 or 0.3 and every bound is exact.
//
// Each frame in Play: a size below 0.6 loses the run (the size then reads 0.6 again), unless the
// character has touched the win floor, where running out of size wins it. Nothing happens in any other
// state, so a run that has ended stays ended and a waiting character cannot lose before the first tap.

#include "engine/Component.h"
#include "engine/Handle.h"

class QuilloPushAcard;

class PlayerLevel : public engine::Component {
 public:
  /// Upper bound of the size, tenths (1.8).
  static constexpr int kMaxTenths = 18;
  /// Any result at or below this is stored as kRunOutTenths (0.6).
  static constexpr int kFloorTenths = 6;
  /// The stored "ran out" size (0.5), below the loss threshold.
  static constexpr int kRunOutTenths = 5;
  /// The size is spent below this (0.6).
  static constexpr int kLossTenths = 6;
  /// The size after a loss (0.6), so that the check does not fire again.
  static constexpr int kAfterLossTenths = 6;

  /// The size in tenths. Setting: the start size (0.6 unless the scene sets another).
  int levelTenths = 6;
  /// True once the character has touched an object on the "WinFloor" layer; cleared by ResetLevel.
  bool ifWinFloor = false;
  /// The character on the same object, found when it starts.
  engine::Handle<QuilloPushAcard> quilloPushAcard;

  /// The size, levelTenths / 10.
  float LevelNum() const { return static_cast<float>(levelTenths) / 10.f; }
  /// Changes the size by `addnum` (rounded to tenths): at or above 1.8 it stays 1.8, at or below 0.6
  /// it becomes 0.5.
  void LevelAdd(float addnum);
  /// The same rule on whole tenths.
  void LevelAddTenths(int tenths);
  float GetLevelNum() const { return LevelNum(); }
  float GetScalXNum() const { return LevelNum(); }
  /// Back to the start size, off the win floor.
  void ResetLevel();
  /// The start size, tenths: the setting's value when the object was created.
  int startTenths() const { return startTenths_; }

  void awake() override;
  void start() override;
  void update() override;

 private:
  void applyScale();
  int startTenths_ = 6;
};
