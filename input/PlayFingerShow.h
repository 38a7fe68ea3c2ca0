#pragma once
// The finger picture that follows the touch while the player draws: shown in Play while the drawing
// finger is moving, hidden otherwise. The picture points up with its tip at the top edge of its
// rectangle, so standing half its drawn height below the touch puts the fingertip on the touch.

#include "engine/Math.h"
#include "input/ShowHideObject.h"

class PlayFingerShow : public ShowHideObject {
 public:
  static PlayFingerShow* singleton;

  /// The picture's drawn height in pixels (rectangle height x parent's and own vertical scale).
  float height = 0.f;

  /// Puts the picture at (input.x, input.y - height / 2, 0).
  void FolowMouse(engine::Vec3 input);

  void awake() override;
  void start() override;
  /// After all per-frame work, so the finger is this frame's whichever reader (a gesture controller
  /// or MyInput) feeds it.
  void lateUpdate() override;
  void onDestroy() override;
};
