#pragma once
// The finger that sweeps left and right across the screen while the level waits for the first tap,
// showing the player that the game is played by drawing. Its child "StartFinger" (the picture) is
// shown only in WaitPlay; the sweep runs 20 % of the screen width to either side of where the object
// starts, a half sweep in 20 frames.

#include "engine/Component.h"

class FingerLeftAndRight : public engine::Component {
 public:
  /// Name of the child shown only in WaitPlay.
  static constexpr const char* kFingerChild = "StartFinger";
  /// Reach of the sweep to either side, as a fraction of the screen width.
  static constexpr float kReach = 0.2f;
  /// Frames of a half sweep.
  static constexpr float kHalfSweepFrames = 20.f;

  /// Turning points of the sweep (screen x, pixels).
  float rightposition = 0.f;
  float leftposition = 0.f;
  /// Pixels moved per frame; its sign is the direction.
  float addNum = 0.f;

  void start() override;
  void update() override;
};
