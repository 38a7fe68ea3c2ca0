/*
 * Turns a racer's entry into a bounce jump with its sound. Objects without a PlayerAcard leave
 * before the cooldown is touched, so they cannot use up the pad's jump.
 */
#include "race/JumpBounce.h"

#include "core/AudioManager.h"
#include "engine/Scene.h"
#include "race/ObstacleContact.h"
#include "race/PlayerAcard.h"
#include "race/ThirdPersonUserControl.h"

void JumpBounce::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& body = obstacle::BodyObject(other);
  if (!body.getComponent<PlayerAcard>()) return;
  const float now = scene().clock().time();
  if (now <= coolTime) return;
  if (auto* control = body.getComponent<ThirdPersonUserControl>()) control->ForceBounceJump();
  if (AudioManager::singleton) AudioManager::singleton->PlayShotJump();
  coolTime = now + kCoolDown;
}
