#pragma once
// A learned runner's legs: each physics step the asked move becomes a turn, animation parameters and,
// on the ground, the running clip's root motion times m_MoveSpeedMultiplier as the body's speed. A
// jump leaves the ground only when grounded, asked, not crouching and in the "Grounded" state (or
// without an animation controller); in the air gravity pulls m_GravityMultiplier times (on a body
// that uses gravity). Crouching halves the capsule while grounded; standing up waits for headroom.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

class TorchRunnerAiCharacter : public engine::Component {
 public:
  /// Damping time of the Forward and Turn parameters, seconds.
  static constexpr float kAnimatorDamp = 0.1f;
  /// Ground ray while rising, world units.
  static constexpr float kRisingCheckDistance = 0.01f;
  /// Height of the ground ray's origin above the feet.
  static constexpr float kRayLift = 0.1f;
  /// The ground ray reaches this much farther than m_GroundCheckDistance: a ray that ends exactly at
  /// the feet would miss a floor the body rests on within the physics contact margin.
  static constexpr float kGroundSlack = 0.02f;

  // Settings.
  float m_MovingTurnSpeed = 360.f;
  float m_StationaryTurnSpeed = 180.f;
  float m_JumpPower = 12.f;
  float m_GravityMultiplier = 2.f;
  float m_RunCycleLegOffset = 0.2f;
  float m_MoveSpeedMultiplier = 1.f;
  float m_AnimSpeedMultiplier = 1.f;
  float m_GroundCheckDistance = 0.1f;

  // State.
  engine::Rigidbody* m_Rigidbody = nullptr;
  engine::Animator* m_Animator = nullptr;
  engine::CapsuleCollider* m_Capsule = nullptr;
  bool m_IsGrounded = false;
  float m_OrigGroundCheckDistance = 0.1f;
  float m_TurnAmount = 0.f;
  float m_ForwardAmount = 0.f;
  engine::Vec3 m_GroundNormal{0.f, 1.f, 0.f};
  float m_CapsuleHeight = 0.f;
  engine::Vec3 m_CapsuleCenter{0.f};
  bool m_Crouching = false;
  /// The latest Move call's arguments (the move in world axes, as asked).
  engine::Vec3 lastMove{0.f};
  bool lastCrouch = false;
  bool lastJump = false;

  /// One physics step of movement.
  void Move(engine::Vec3 move, bool crouch, bool jump);
  void setMoveSpeed(float speed) { m_MoveSpeedMultiplier = speed; }
  float getMoveSpeed() const { return m_MoveSpeedMultiplier; }

  void awake() override;
  void start() override;
  void onAnimatorMove() override;

 private:
  void CheckGroundStatus();
  /// The layers the ground ray sees: those the runner's own layer collides with, as the layer
  /// matrix has them now.
  uint32_t GroundLayers();
  void ScaleCapsuleForCrouching(bool crouch);
  void HandleGroundedMovement(bool crouch, bool jump);
  void HandleAirborneMovement();
  void UpdateAnimator(engine::Vec3 move);
};
