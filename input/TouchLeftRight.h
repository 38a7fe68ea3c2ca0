#pragma once
// A controller that steers a body left and right with horizontal drags: after each frame, an idle
// finger stops the body; during play a drag pushes it sideways, and a drag against its motion stops
// it first. Polls every frame as well as on physics steps.

#include "engine/Handle.h"
#include "input/InputPub.h"

namespace engine {
class GameObject;
}

class TouchLeftRight : public InputPub {
 public:
  static TouchLeftRight* singleton;

  /// The steered object; its rigid body is used. Setting.
  engine::Handle<engine::GameObject> Player;
  float SlideSpeed = 0.2f;
  /// Copied into ifTapGame when created.
  bool TapGame = true;

  /// Force per pixel of drag per unit of SlideSpeed.
  static constexpr float kForcePerPixel = 20.f;

  void awake() override;
  void update() override;
  void lateUpdate() override;
  void onDestroy() override;
};
