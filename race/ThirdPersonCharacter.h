#pragma once
// The racer's legs. The move asked for each physics step becomes animation parameters and a turn;
// on the ground the running clip's root motion sets the speed (so the clips set the race pace);
// three short rays decide whether the character stands on something; jumps come only from the
// explicit step and bounce jumps, and each jump blinds the ground rays for 0.15 s.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Animator;
class Rigidbody;
struct RaycastHit;
}  // namespace engine

class ThirdPersonCharacter : public engine::Component {
 public:
  /// Ground-ray length restored 0.15 s after a jump, world units.
  static constexpr float kCheckDistanceAfterJump = 0.4f;
  /// How long a jump keeps the ground rays off, seconds.
  static constexpr float kJumpBlindTime = 0.15f;
  /// Damping time of the Forward and Turn parameters, seconds.
  static constexpr float kAnimatorDamp = 0.1f;
  /// A move whose sideways part is at most this share of its backward part counts as straight back.
  static constexpr float kStraightBackSlack = 1e-3f;

  /// Turn rate, degrees per second per radian of turn, at full forward amount. Setting.
  float m_MovingTurnSpeed = 360.f;
  /// The same when standing or moving backwards. Setting.
  float m_StationaryTurnSpeed = 180.f;
  /// Jump speed, world units per second. Setting.
  float m_JumpPower = 12.f;
  /// Scales the root-motion speed. Setting.
  float m_MoveSpeedMultiplier = 1.f;
  /// Length of the ground rays. Setting; 0 right after a jump, 0.4 from 0.15 s later.
  float m_GroundCheckDistance = 0.1f;
  engine::Rigidbody* m_Rigidbody = nullptr;
  engine::Animator* m_Animator = nullptr;
  bool m_IsGrounded = false;
  /// Turn (radians) and forward amount of the last move.
  float m_TurnAmount = 0.f;
  float m_ForwardAmount = 0.f;
  /// Surface normal under the character; world up when airborne.
  engine::Vec3 m_GroundNormal{0.f, 1.f, 0.f};

  /// One motor step. Crouch and jump have no effect.
  void Move(engine::Vec3 move, bool crouch, bool jump);
  /// Up and forward kick of the jump power: (0, J, J/2) in world axes.
  void StepJump();
  /// The long bounce jump: (current x, 2P, P).
  void ForceBounceJump() { ForceBounceJump(m_JumpPower); }
  void ForceBounceJump(float power);
  /// Suspends the ground check for 0.15 s (a knock-back).
  void AddFoceAdjustCheckDistane();

  void CheckGroundStatus();
  void PhyCheckGround(const engine::RaycastHit& hit);
  void ApplyExtraTurnRotation();
  void HandleGroundedMovement(bool crouch, bool jump);
  void HandleAirborneMovement();
  void UpdateAnimator(engine::Vec3 move);
  /// Restores the ground rays to 0.4 after `delyTime` seconds of game time.
  void AdjustCheckGroundDistanceAfterJump(float delyTime);

  // Scene hooks.
  void awake() override;
  void start() override;
  void onAnimatorMove() override;

 private:
  void setAirborne();
};
