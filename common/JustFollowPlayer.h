#pragma once
// A plain smoothing follow camera: it keeps its object at the offsets (x, y, z) from the player,
// follows `boss` 10 units nearer during Win, and snaps back to the pose it was created in while the
// level waits for its first tap. The rotation is left alone.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

class JustFollowPlayer : public engine::Component {
 public:
  /// The last one created.
  static JustFollowPlayer* singleton;

  engine::Handle<engine::GameObject> player;
  /// Followed during Win.
  engine::Handle<engine::GameObject> boss;
  /// The target's coordinates of the current frame.
  float cameraX = 0.f, cameraZ = 0.f, cameraY = 0.f;
  float y = 10.f, z = 5.f, x = 5.f;
  /// Position smoothing rate, per second.
  float smooth = 5.f;
  float wonCircle = 5.f;      // not used
  int degreeOfRotate = 0;     // not used
  float rotateSpeed = 2.f;    // not used
  engine::Quat oriQuaternion{1.f, 0.f, 0.f, 0.f};
  engine::Vec3 oriPisition{0.f};

  /// The boss is followed this much nearer along z during Win.
  static constexpr float kWinZAdjust = -10.f;

  /// One smoothing step toward `target` (xadjust is not used).
  void FollowTarger(engine::GameObject* target, float zadjust, float xadjust);

  void awake() override;
  void lateUpdate() override;
  void onDestroy() override;
};
