#pragma once
// A runner's movement motor, the same model as the racer's legs: the move asked for each physics step
// (at most length 1) is taken into the runner's own frame, laid on the ground under it, and becomes a
// turn and a forward amount; on the ground the running clip's root motion x m_MoveSpeedMultiplier
// sets the horizontal speed (the vertical speed is kept). It jumps when grounded, asked to, not
// crouching and in the animation state "Grounded"; in the air gravity pulls (m_GravityMultiplier - 1)
// times harder. Crouching halves the capsule and is only possible on the ground; standing up waits
// for headroom.
//
// The ground check is a ray of m_GroundCheckDistance straight down from 0.1 above the runner's origin;
// in the air it is 0.01 long while rising and the start-up length while falling.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Rigidbody;
struct Ray;
struct RaycastHit;
}  // namespace engine

class TorchRunnerAiCharacter : public engine::Component {
 public:
  float m_MovingTurnSpeed = 360.f;
  float m_StationaryTurnSpeed = 180.f;
  float m_JumpPower = 12.f;
  float m_GravityMultiplier = 2.f;
  float m_RunCycleLegOffset = 0.2f;
  float m_MoveSpeedMultiplier = 1.f;
  float m_AnimSpeedMultiplier = 1.f;
  float m_GroundCheckDistance = 0.1f;

  engine::Handle<engine::Rigidbody> m_Rigidbody;
  engine::Handle<engine::Animator> m_Animator;
  engine::Handle<engine::CapsuleCollider> m_Capsule;
  bool m_IsGrounded = false;
  float m_OrigGroundCheckDistance = 0.1f;
  float m_TurnAmount = 0.f;
  float m_ForwardAmount = 0.f;
  engine::Vec3 m_GroundNormal{0.f, 1.f, 0.f};
  float m_CapsuleHeight = 0.f;
  engine::Vec3 m_CapsuleCenter{0.f};
  bool m_Crouching = false;

  /// Damping time of the Forward and Turn parameters, seconds.
  static constexpr float kAnimatorDamp = 0.1f;
  /// The ground ray starts this far above the runner's origin.
  static constexpr float kRayLift = 0.1f;
  /// The ground ray while rising.
  static constexpr float kRisingCheckDistance = 0.01f;

  /// One physics step of movement.
  void Move(engine::Vec3 move, bool crouch, bool jump);
  void setMoveSpeed(float speed) { m_MoveSpeedMultiplier = speed; }
  float getMoveSpeed() const { return m_MoveSpeedMultiplier; }

  void start() override;
  void onAnimatorMove() override;

 private:
  /// A ray (radius 0) or sphere cast that skips the runner's own collider.
  bool castPastSelf(const engine::Ray& ray, float distance, engine::RaycastHit& out, float radius);
  void CheckGroundStatus();
  void ApplyExtraTurnRotation();
  void HandleGroundedMovement(bool crouch, bool jump);
  void HandleAirborneMovement();
  void ScaleCapsuleForCrouching(bool crouch);
  void UpdateAnimator();
};
