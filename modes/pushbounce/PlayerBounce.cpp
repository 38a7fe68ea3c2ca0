/*
 * Senses obstacles with a fan of rays and keeps the bounce state that other components read. Each
 * update drops the one-frame flag, ends a finished bounce and then casts, while lateUpdate reopens
 * sensing after the pause. BounceFlag can outlast the pause, since it also needs the character to
 * be grounded before it clears.
 */
#include "modes/pushbounce/PlayerBounce.h"

#include "core/AudioManager.h"
#include "engine/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "input/GuideTrigger.h"
#include "race/PlayerAcard.h"
#include "race/ThirdPersonCharacter.h"

engine::Vec3 PlayerBounce::GetDirectionFromAngle(float degrees, engine::Vec3 axis, engine::Vec3 zerothDirection) {
  return engine::angleAxis(degrees, axis) * zerothDirection;
}

void PlayerBounce::start() {
  rg = gameObject().getComponent<engine::Rigidbody>();
  m_Character = gameObject().getComponent<ThirdPersonCharacter>();
}

void PlayerBounce::update() {
  const float now = scene().clock().time();
  // Cleared before the casts, so a flag raised below lasts until this sensor's next update.
  if (BounceFlagOnce) BounceFlagOnce = false;
  if (BounceFlag && m_Character && m_Character->m_IsGrounded && now > resumeTime) BounceFlag = false;
  // While paused no ray can bounce the character, so none is cast.
  if (!(now > resumeTime) || hasCollided) return;
  const engine::Vec3 origin = transform().position() + engine::Vec3(0.f, HeightOffset, 0.f);
  const engine::Vec3 forward = transform().forward();
  for (float angle : Angles) {
    const engine::Vec3 dir = GetDirectionFromAngle(angle, engine::kUp, forward);
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(scene(), engine::Ray{origin, dir}, RayDistance, hit, CollisionLayer)) continue;
    // A guide trigger uses up this ray, so nothing behind it is noticed, but the remaining angles
    // are still tried.
    if (hit.gameObject && hit.gameObject->getComponent<GuideTrigger>()) continue;
    if (auto* racer = gameObject().getComponent<PlayerAcard>()) racer->PlayerBounceForce();
    hasCollided = true;
    BounceFlag = true;
    BounceFlagOnce = true;
    // A hit at time 10 with a pause of 0.5 gives 10.5. The first frame past 10.5 still casts
    // nothing, because hasCollided is cleared only in that frame's lateUpdate; casting resumes one
    // frame later.
    resumeTime = now + PauseTime;
    if (gameObject().compareTag("Player") && AudioManager::singleton) AudioManager::singleton->PlayCollider();
    break;
  }
}

void PlayerBounce::lateUpdate() {
  if (scene().clock().time() > resumeTime && hasCollided) hasCollided = false;
}
