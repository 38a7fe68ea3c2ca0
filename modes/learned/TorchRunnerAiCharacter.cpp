/*
 * Drives a runner from a wanted direction, a crouch flag and a jump flag. Move checks the ground,
 * turns the runner, handles jumping or falling, fits the capsule and then feeds the animator, in
 * that order, since each step uses what the earlier ones stored. Forward movement on the ground
 * comes from the animation: onAnimatorMove turns its displacement into body velocity. The ground
 * check's result decides between that and free flight.
 */
#include "modes/learned/TorchRunnerAiCharacter.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

void TorchRunnerAiCharacter::awake() {
  m_Animator = gameObject().getComponent<engine::Animator>();
  m_Rigidbody = gameObject().getComponent<engine::Rigidbody>();
  m_Capsule = gameObject().getComponent<engine::CapsuleCollider>();
}

void TorchRunnerAiCharacter::start() {
  // The standing size is stored once, so that crouching and standing up work from it and repeated
  // changes cannot drift.
  if (m_Capsule) {
    m_CapsuleHeight = m_Capsule->height();
    m_CapsuleCenter = m_Capsule->center();
  }
  // The motor alone turns the runner.
  if (m_Rigidbody) m_Rigidbody->setFreezeRotation(true);
  m_OrigGroundCheckDistance = m_GroundCheckDistance;
}

void TorchRunnerAiCharacter::Move(engine::Vec3 move, bool crouch, bool jump) {
  // The request is kept as given, before it is shortened and turned into local space.
  lastMove = move;
  lastCrouch = crouch;
  lastJump = jump;
  // Only longer vectors are shortened: (3, 0, 4) becomes (0.6, 0, 0.8), while a half-strength
  // input keeps its strength.
  if (glm::length(move) > 1.f) move = glm::normalize(move);
  move = transform().inverseTransformDirection(move);
  CheckGroundStatus();
  // Removes the part of the move along the ground normal, so it follows a slope. This needs the
  // normal that CheckGroundStatus has just set.
  move = move - m_GroundNormal * glm::dot(move, m_GroundNormal);
  // The angle from straight ahead in radians: local x and z both 0.7 give about 0.79, and a zero
  // move gives 0, so no turn.
  m_TurnAmount = std::atan2(move.x, move.z);
  m_ForwardAmount = move.z;
  // The turn speed blends by forward amount; a backward move is clamped to 0 and turns at the
  // stationary speed.
  const float rate = engine::lerp(m_StationaryTurnSpeed, m_MovingTurnSpeed, std::clamp(m_ForwardAmount, 0.f, 1.f));
  const float degrees = m_TurnAmount * rate * scene().clock().deltaTime();
  if (degrees != 0.f) transform().rotate(engine::Vec3(0.f, degrees, 0.f), true);
  if (m_IsGrounded)
    HandleGroundedMovement(crouch, jump);
  else
    HandleAirborneMovement();
  ScaleCapsuleForCrouching(crouch);
  UpdateAnimator(move);
}

void TorchRunnerAiCharacter::CheckGroundStatus() {
  engine::RaycastHit hit;
  // The ray starts above the runner's origin, so that ground level with the origin still lies in
  // front of it.
  const engine::Vec3 origin = transform().position() + engine::kUp * kRayLift;
  // Only what the runner can stand on is ground: the layers its own collides with (runners that pass
  // through one another, or through the hero, never hold each other up).
  if (m_GroundCheckDistance > 0.f &&
      engine::Physics::raycast(scene(), engine::Ray{origin, engine::kDown}, m_GroundCheckDistance + kGroundSlack, hit,
                               GroundLayers())) {
    m_GroundNormal = hit.normal;
    m_IsGrounded = true;
    if (m_Animator) m_Animator->setApplyRootMotion(true);
  } else {
    // In the air the normal falls back to straight up, so Move still has a valid plane to project
    // on, and root motion is off so that the body's own velocity carries the runner.
    m_IsGrounded = false;
    m_GroundNormal = engine::kUp;
    if (m_Animator) m_Animator->setApplyRootMotion(false);
  }
}

// Builds a bit mask with one bit per layer: a collision with layer 3 sets the value 8. Layers left
// out of default raycasts are removed at the end.
uint32_t TorchRunnerAiCharacter::GroundLayers() {
  const int layer = gameObject().layer();
  const engine::PhysicsWorld& world = scene().system<engine::PhysicsWorld>();
  uint32_t layers = 0;
  for (int other = 0; other < 32; ++other)
    if (world.layersCollide(layer, other)) layers |= 1u << other;
  return layers & engine::kDefaultRaycastLayers;
}

void TorchRunnerAiCharacter::HandleGroundedMovement(bool crouch, bool jump) {
  // Waiting for the "Grounded" state keeps a jump from starting while the animator is in another
  // state; without an animator this condition is met.
  const bool grounded = !m_Animator || m_Animator->isInState("Grounded");
  if (jump && !crouch && grounded && m_Rigidbody) {
    const engine::Vec3 v = m_Rigidbody->velocity();
    // Only the vertical speed is replaced, so the run's momentum carries into the jump.
    m_Rigidbody->setVelocity(engine::Vec3(v.x, m_JumpPower, v.z));
    m_IsGrounded = false;
    if (m_Animator) m_Animator->setApplyRootMotion(false);
    // The next ground check uses the rising distance; HandleAirborneMovement puts the starting
    // distance back once the body no longer rises.
    m_GroundCheckDistance = kRisingCheckDistance;
  }
}

void TorchRunnerAiCharacter::HandleAirborneMovement() {
  // The engine already applies gravity once, so only the excess is added: a multiplier of 2 adds
  // one more gravity. Acceleration mode makes this independent of mass.
  if (m_Rigidbody && m_Rigidbody->useGravity())
    m_Rigidbody->addForce(engine::Physics::gravity(scene()) * (m_GravityMultiplier - 1.f), engine::ForceMode::Acceleration);
  const bool rising = m_Rigidbody && m_Rigidbody->velocity().y > 0.f;
  m_GroundCheckDistance = rising ? kRisingCheckDistance : m_OrigGroundCheckDistance;
}

void TorchRunnerAiCharacter::ScaleCapsuleForCrouching(bool crouch) {
  if (!m_Capsule) return;
  if (m_IsGrounded && crouch) {
    if (m_Crouching) return;
    // Halving both height and centre keeps the feet in place: height 1.6 with centre 0.8 spans 0
    // to 1.6, and crouched it spans 0 to 0.8.
    m_Capsule->setHeight(m_CapsuleHeight / 2.f);
    m_Capsule->setCenter(m_CapsuleCenter / 2.f);
    m_Crouching = true;
    return;
  }
  if (!m_Crouching) return;
  // Stand up only with headroom: nothing but the runner itself in the upper half of its standing
  // capsule (a box test there stands for the upward sphere cast).
  const float radius = m_Capsule->radius();
  const engine::Vec3 up = transform().rotation() * engine::kUp;
  // For that same capsule the box centre is at 0.8 + 0.4 = 1.2 and its half height is 0.38, so it
  // covers 0.82 to 1.58, just inside the upper half.
  const engine::Vec3 center = transform().position() + up * (m_CapsuleCenter.y + m_CapsuleHeight / 4.f);
  // The small reductions keep surfaces that merely touch the capsule from counting as obstacles,
  // and the minimum keeps the box from vanishing for a very short capsule.
  const engine::Vec3 half(radius * 0.9f, std::max(0.01f, m_CapsuleHeight / 4.f - 0.02f), radius * 0.9f);
  for (engine::Collider* c : engine::Physics::overlapBox(scene(), center, half, transform().rotation())) {
    const bool own = &c->gameObject() == &gameObject() || (m_Rigidbody && c->attachedRigidbody() == m_Rigidbody);
    // Anything else in the way keeps the runner crouched; the next Move tries again.
    if (!own) return;
  }
  m_Capsule->setHeight(m_CapsuleHeight);
  m_Capsule->setCenter(m_CapsuleCenter);
  m_Crouching = false;
}

void TorchRunnerAiCharacter::UpdateAnimator(engine::Vec3 move) {
  (void)move;
  if (!m_Animator) return;
  const float dt = scene().clock().deltaTime();
  m_Animator->setFloat("Forward", m_ForwardAmount, kAnimatorDamp, dt);
  m_Animator->setFloat("Turn", m_TurnAmount, kAnimatorDamp, dt);
  // Shows the real capsule state, not the request, so a runner held down by a low ceiling stays in
  // the crouch pose.
  m_Animator->setBool("Crouch", m_Crouching);
  m_Animator->setBool("OnGround", m_IsGrounded);
  if (!m_IsGrounded && m_Rigidbody) m_Animator->setFloat("Jump", m_Rigidbody->velocity().y);
  // Which leg leads: from the run cycle's phase.
  const float cycle = std::fmod(m_Animator->currentStateInfo().normalizedTime + m_RunCycleLegOffset, 1.f);
  const float jumpLeg = (cycle < 0.5f ? 1.f : -1.f) * m_ForwardAmount;
  // Written only on the ground, so the leg chosen at take-off stays fixed during the jump.
  if (m_IsGrounded) m_Animator->setFloat("JumpLeg", jumpLeg);
  m_Animator->setSpeed(m_IsGrounded && move.z > 0.f ? m_AnimSpeedMultiplier : 1.f);
}

void TorchRunnerAiCharacter::onAnimatorMove() {
  const float dt = scene().clock().deltaTime();
  // A zero time step, as in a paused game, must stop here because the displacement is divided by
  // it.
  if (!m_IsGrounded || !(dt > 0.f) || !m_Animator || !m_Rigidbody) return;
  // Displacement over time gives speed: 0.1 units in 0.02 s with a multiplier of 1 is 5 units per
  // second.
  engine::Vec3 v = m_Animator->deltaPosition() * m_MoveSpeedMultiplier / dt;
  // The body keeps its own vertical speed, so the animation does not cancel gravity.
  v.y = m_Rigidbody->velocity().y;
  m_Rigidbody->setVelocity(v);
}
