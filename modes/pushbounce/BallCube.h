#pragma once
// A cube turned by dragging: after all per-frame work, while the level is played and the rotate
// controller's finger is moving, it turns in world space by (0.2 x dy, -0.2 x dx, 0) degrees for the
// finger's latest movement (dx, dy) in pixels.

#include "engine/Component.h"

class BallCube : public engine::Component {
 public:
  /// Degrees per pixel of finger movement.
  static constexpr float kDegreesPerPixel = 0.2f;

  void lateUpdate() override;
};
