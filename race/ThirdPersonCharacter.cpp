#include "race/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {
constexpr float kRayLift = 0.1f;        // ray origins sit this far above the feet
constexpr float kRayFeetAhead = 0.12f;  // second ray, this far ahead
constexpr float kRayToesScale = 0.5f;   // third ray, half the character's x scale ahead
}  // namespace

void ThirdPersonCharacter::awake() {
  m_Animator = gameObject().getComponent<engine::Animator>();
  m_Rigidbody = gameObject().getComponent<engine::Rigidbody>();
}

void ThirdPersonCharacter::start() {
  // The motor alone turns the character.
  if (m_Rigidbody) m_Rigidbody->setFreezeRotation(true);
}

void ThirdPersonCharacter::Move(engine::Vec3 move, bool crouch, bool jump) {
  if (glm::length(move) > 1.f) move = glm::normalize(move);
  move = transform().inverseTransformDirection(move);
  CheckGroundStatus();
  move = move - m_GroundNormal * glm::dot(move, m_GroundNormal);
  m_TurnAmount = std::atan2(move.x, move.z);
  // A move straight back (a thrown-back racer) is a turn of half a circle. Its x is rounding noise
  // of either sign, which would flip the turn between +pi and -pi from step to step and cancel it;
  // the racer always turns the same way round instead.
  if (move.z < 0.f && std::abs(move.x) <= kStraightBackSlack * -move.z) m_TurnAmount = std::numbers::pi_v<float>;
  m_ForwardAmount = move.z;
  ApplyExtraTurnRotation();
  if (m_IsGrounded)
    HandleGroundedMovement(crouch, jump);
  else
    HandleAirborneMovement();
  UpdateAnimator(move);
}

void ThirdPersonCharacter::ApplyExtraTurnRotation() {
  // A backward move (forward amount below 0) turns at the stationary rate.
  const float rate = engine::lerp(m_StationaryTurnSpeed, m_MovingTurnSpeed, std::clamp(m_ForwardAmount, 0.f, 1.f));
  const float degrees = m_TurnAmount * rate * scene().clock().deltaTime();
  if (degrees != 0.f) transform().rotate(engine::Vec3(0.f, degrees, 0.f), true);
}

void ThirdPersonCharacter::HandleGroundedMovement(bool crouch, bool jump) {
  // The grounded handler of the character package looks at the "Grounded" state when asked to
  // jump; the answer changes nothing here, since jumps come only from StepJump and ForceBounceJump.
  (void)crouch;
  (void)jump;
}

void ThirdPersonCharacter::HandleAirborneMovement() {
  // Gravity once more: an airborne character falls at twice the normal rate.
  if (m_Rigidbody) m_Rigidbody->addForce(engine::Physics::gravity(scene()), engine::ForceMode::Acceleration);
}

void ThirdPersonCharacter::UpdateAnimator(engine::Vec3 move) {
  (void)move;
  if (!m_Animator) return;
  const float dt = scene().clock().deltaTime();
  m_Animator->setFloat("Forward", m_ForwardAmount, kAnimatorDamp, dt);
  m_Animator->setFloat("Turn", m_TurnAmount, kAnimatorDamp, dt);
  m_Animator->setBool("OnGround", m_IsGrounded);
  if (!m_IsGrounded)
    m_Animator->setFloat("Jump", 1.f);
  else
    m_Animator->setFloat("JumpLeg", 1.f);
  m_Animator->setSpeed(1.f);
}

void ThirdPersonCharacter::StepJump() {
  m_IsGrounded = false;
  if (m_Animator) m_Animator->setApplyRootMotion(false);
  m_GroundCheckDistance = 0.f;
  AdjustCheckGroundDistanceAfterJump(kJumpBlindTime);
  if (m_Animator) {
    // The grounded flag as the animation sees it goes down with the motor's own, so the played
    // "HumanoidIdle" leads into the jump and not straight back into the run.
    m_Animator->setBool("OnGround", false);
    m_Animator->setBool("TouchJump", true);
    m_Animator->play("HumanoidIdle");
  }
  if (m_Rigidbody) m_Rigidbody->setVelocity(engine::Vec3(0.f, m_JumpPower, 0.5f * m_JumpPower));
}

void ThirdPersonCharacter::ForceBounceJump(float power) {
  if (m_Animator) m_Animator->setBool("TouchJump", false);
  m_IsGrounded = false;
  if (m_Rigidbody) {
    const engine::Vec3 v = m_Rigidbody->velocity();
    m_Rigidbody->setVelocity(engine::Vec3(v.x, 2.f * power, power));
  }
  if (m_Animator) m_Animator->setApplyRootMotion(false);
}

void ThirdPersonCharacter::AddFoceAdjustCheckDistane() {
  m_GroundCheckDistance = 0.f;
  AdjustCheckGroundDistanceAfterJump(kJumpBlindTime);
}

void ThirdPersonCharacter::AdjustCheckGroundDistanceAfterJump(float delyTime) {
  after(delyTime, [this] { m_GroundCheckDistance = kCheckDistanceAfterJump; });
}

void ThirdPersonCharacter::setAirborne() {
  m_IsGrounded = false;
  m_GroundNormal = engine::kUp;
  if (m_Animator) m_Animator->setApplyRootMotion(false);
}

void ThirdPersonCharacter::CheckGroundStatus() {
  if (m_GroundCheckDistance > 0.f) {
    const engine::Vec3 base = transform().position() + engine::kUp * kRayLift;
    const engine::Vec3 fwd = transform().forward();
    const engine::Vec3 origins[3] = {base, base + kRayFeetAhead * fwd,
                                     base + kRayToesScale * transform().localScale().x * fwd};
    for (const engine::Vec3& o : origins) {
      engine::RaycastHit hit;
      if (engine::Physics::raycast(scene(), engine::Ray{o, engine::kDown}, m_GroundCheckDistance, hit)) {
        PhyCheckGround(hit);
        return;
      }
    }
  }
  setAirborne();
}

void ThirdPersonCharacter::PhyCheckGround(const engine::RaycastHit& hit) {
  if (hit.gameObject && hit.gameObject->layer() == scene().layerFromName("JumpItem")) {
    setAirborne();
    return;
  }
  m_GroundNormal = hit.normal;
  m_IsGrounded = true;
  if (m_Animator) m_Animator->setApplyRootMotion(true);
}

void ThirdPersonCharacter::onAnimatorMove() {
  const float dt = scene().clock().deltaTime();
  if (!m_IsGrounded || !(dt > 0.f) || !m_Animator || !m_Rigidbody) return;
  engine::Vec3 v = m_Animator->deltaPosition() * m_MoveSpeedMultiplier / dt;
  v.y = m_Rigidbody->velocity().y;
  m_Rigidbody->setVelocity(v);
}
