#pragma once
// Makes a running character bounce back from obstacles ahead of it: a fan of short rays in front of
// the character every frame; on a hit the race character is thrown back (PlayerAcard's knock-back)
// and further bounces are held off for `PauseTime`.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Rigidbody;
}
class ThirdPersonCharacter;

class PlayerBounce : public engine::Component {
 public:
  /// A bounce is in progress: the motor runs the character backwards meanwhile.
  bool BounceFlag = false;
  /// True for exactly one frame after a bounce.
  bool BounceFlagOnce = false;
  /// Layers the rays can hit. Setting.
  uint32_t CollisionLayer = 0;
  /// Ray length, world units. Setting.
  float RayDistance = 1.f;
  /// Seconds during which no new bounce is taken. Setting.
  float PauseTime = 0.5f;
  /// Ray origin height above the character's origin. Setting.
  float HeightOffset = 0.f;
  /// Ray directions in degrees, turned from the character's forward about world up; tried in order.
  std::vector<float> Angles;
  /// Draw the rays as debug lines.
  bool DrawGizmos = false;
  engine::Rigidbody* rg = nullptr;
  ThirdPersonCharacter* m_Character = nullptr;
  /// Game time before which no bounce is taken.
  float resumeTime = 0.f;
  /// A bounce happened and the pause has not yet run out.
  bool hasCollided = false;

  /// `zerothDirection` turned by `degrees` about `axis`.
  static engine::Vec3 GetDirectionFromAngle(float degrees, engine::Vec3 axis, engine::Vec3 zerothDirection);

  void start() override;
  void update() override;
  void lateUpdate() override;
};
