#pragma once
// A follow camera from above and behind (the height offset counts twice) that backs off as the
// player's rod grows, follows the boss during Win and circles the player once the level is passed.
// Its rotation blends back to the one it was created with.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

class CameraFollowPlayer45Degree : public engine::Component {
 public:
  engine::Handle<engine::GameObject> player;
  engine::Handle<engine::GameObject> boss;
  float cameraX = 0.f, cameraZ = 0.f, cameraY = 0.f;
  float y = 10.f, z = 5.f, x = 5.f;
  float smooth = 5.f;
  /// Orbit radius in WinPass.
  float wonCircle = 5.f;
  /// Orbit angle, degrees; one more each frame of the orbit, kept across levels.
  int degreeOfRotate = 0;
  /// Rotation smoothing rate and orbit rate, per second.
  float rotateSpeed = 2.f;
  engine::Quat oriQuaternion{1.f, 0.f, 0.f, 0.f};

  /// Following the boss during Win: nearer along z and to the side.
  static constexpr float kWinZAdjust = -10.f;
  static constexpr float kWinXAdjust = 4.f;
  /// The camera backs off this much along z per rod level.
  static constexpr float kBackOffPerLevel = 0.02f;
  /// The orbit runs this much above the player.
  static constexpr float kOrbitHeight = 1.f;

  void FollowTarger(engine::GameObject* target, float zadjust, float xadjust);

  void awake() override;
  void lateUpdate() override;

 private:
  void orbit();
};
