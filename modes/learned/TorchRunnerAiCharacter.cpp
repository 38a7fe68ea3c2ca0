#include "modes/learned/TorchRunnerAiCharacter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

void TorchRunnerAiCharacter::start() {
  m_Animator = gameObject().getComponent<engine::Animator>();
  m_Rigidbody = gameObject().getComponent<engine::Rigidbody>();
  m_Capsule = gameObject().getComponent<engine::CapsuleCollider>();
  if (engine::CapsuleCollider* c = m_Capsule.get()) {
    m_CapsuleHeight = c->height();
    m_CapsuleCenter = c->center();
  }
  // The motor alone turns the runner.
  if (engine::Rigidbody* body = m_Rigidbody.get()) body->setFreezeRotation(true);
  m_OrigGroundCheckDistance = m_GroundCheckDistance;
}

void TorchRunnerAiCharacter::Move(engine::Vec3 move, bool crouch, bool jump) {
  if (!std::isfinite(move.x) || !std::isfinite(move.y) || !std::isfinite(move.z)) move = engine::Vec3(0.f);
  if (glm::length(move) > 1.f) move = glm::normalize(move);
  move = transform().inverseTransformDirection(move);
  CheckGroundStatus();
  move = move - m_GroundNormal * glm::dot(move, m_GroundNormal);
  m_TurnAmount = std::atan2(move.x, move.z);
  m_ForwardAmount = move.z;
  ApplyExtraTurnRotation();
  if (m_IsGrounded) {
    HandleGroundedMovement(crouch, jump);
  } else {
    HandleAirborneMovement();
  }
  ScaleCapsuleForCrouching(crouch);
  UpdateAnimator();
}

void TorchRunnerAiCharacter::ApplyExtraTurnRotation() {
  const float rate = engine::lerp(m_StationaryTurnSpeed, m_MovingTurnSpeed, std::clamp(m_ForwardAmount, 0.f, 1.f));
  const float degrees = m_TurnAmount * rate * scene().clock().deltaTime();
  if (degrees != 0.f) transform().rotate(engine::Vec3(0.f, degrees, 0.f), true);
}

void TorchRunnerAiCharacter::HandleGroundedMovement(bool crouch, bool jump) {
  engine::Animator* a = m_Animator.get();
  if (jump && !crouch && a && a->isInState("Grounded")) {
    if (engine::Rigidbody* body = m_Rigidbody.get()) {
      const engine::Vec3 v = body->velocity();
      body->setVelocity(engine::Vec3(v.x, m_JumpPower, v.z));
    }
    m_IsGrounded = false;
    if (a) a->setApplyRootMotion(false);
    m_GroundCheckDistance = kRisingCheckDistance;
  }
}

void TorchRunnerAiCharacter::HandleAirborneMovement() {
  engine::Rigidbody* body = m_Rigidbody.get();
  if (!body) return;
  body->addForce(engine::Physics::gravity(scene()) * (m_GravityMultiplier - 1.f), engine::ForceMode::Acceleration);
  m_GroundCheckDistance = body->velocity().y < 0.f ? m_OrigGroundCheckDistance : kRisingCheckDistance;
}

void TorchRunnerAiCharacter::ScaleCapsuleForCrouching(bool crouch) {
  engine::CapsuleCollider* c = m_Capsule.get();
  if (!c) return;
  if (m_IsGrounded && crouch) {
    if (m_Crouching) return;
    c->setHeight(0.5f * m_CapsuleHeight);
    c->setCenter(0.5f * m_CapsuleCenter);
    m_Crouching = true;
    return;
  }
  if (!m_Crouching) return;
  // Stand up only where there is headroom above the crouched capsule.
  const float radius = c->radius() * 0.5f;
  const engine::Vec3 from = transform().position() + engine::kUp * radius * 0.5f;
  const float room = m_CapsuleHeight - radius * 0.5f;
  engine::RaycastHit hit;
  if (castPastSelf(engine::Ray{from, engine::kUp}, room, hit, radius)) return;
  c->setHeight(m_CapsuleHeight);
  c->setCenter(m_CapsuleCenter);
  m_Crouching = false;
}

bool TorchRunnerAiCharacter::castPastSelf(const engine::Ray& ray, float distance, engine::RaycastHit& out, float radius) {
  // The runner's own capsule is not ground (nor headroom).
  bool found = false;
  const auto hits = radius > 0.f ? std::vector<engine::RaycastHit>{} : engine::Physics::raycastAll(scene(), ray, distance);
  for (const engine::RaycastHit& h : hits) {
    if (h.gameObject == &gameObject() || (h.rigidbody && h.rigidbody == m_Rigidbody.get())) continue;
    if (!found || h.distance < out.distance) out = h;
    found = true;
  }
  if (radius > 0.f && engine::Physics::sphereCast(scene(), ray, radius, distance, out, ~(1u << gameObject().layer())))
    found = out.gameObject != &gameObject();
  return found;
}

void TorchRunnerAiCharacter::CheckGroundStatus() {
  engine::RaycastHit hit;
  const engine::Vec3 origin = transform().position() + engine::kUp * kRayLift;
  if (m_GroundCheckDistance > 0.f &&
      castPastSelf(engine::Ray{origin, engine::kDown}, kRayLift + m_GroundCheckDistance, hit, 0.f)) {
    m_GroundNormal = hit.normal;
    m_IsGrounded = true;
    if (engine::Animator* a = m_Animator.get()) a->setApplyRootMotion(true);
    return;
  }
  m_IsGrounded = false;
  m_GroundNormal = engine::kUp;
  if (engine::Animator* a = m_Animator.get()) a->setApplyRootMotion(false);
}

void TorchRunnerAiCharacter::UpdateAnimator() {
  engine::Animator* a = m_Animator.get();
  if (!a) return;
  const float dt = scene().clock().deltaTime();
  a->setFloat("Forward", m_ForwardAmount, kAnimatorDamp, dt);
  a->setFloat("Turn", m_TurnAmount, kAnimatorDamp, dt);
  a->setBool("Crouch", m_Crouching);
  a->setBool("OnGround", m_IsGrounded);
  if (!m_IsGrounded) {
    if (engine::Rigidbody* body = m_Rigidbody.get()) a->setFloat("Jump", body->velocity().y);
  } else {
    a->setFloat("JumpLeg", m_ForwardAmount > 0.f ? 1.f : -1.f);
  }
  a->setSpeed(m_IsGrounded && m_ForwardAmount > 0.f ? m_AnimSpeedMultiplier : 1.f);
}

void TorchRunnerAiCharacter::onAnimatorMove() {
  const float dt = scene().clock().deltaTime();
  engine::Animator* a = m_Animator.get();
  engine::Rigidbody* body = m_Rigidbody.get();
  if (!m_IsGrounded || !(dt > 0.f) || !a || !body) return;
  engine::Vec3 v = a->deltaPosition() * m_MoveSpeedMultiplier / dt;
  v.y = body->velocity().y;
  body->setVelocity(v);
}
