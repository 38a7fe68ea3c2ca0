/*
 * Makes a tagged racer jump on entering the trigger, limited by one cooldown shared between
 * racers.
 */
#include "drawing/JumpDrawStep.h"

#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "race/ThirdPersonUserControl.h"

void JumpDrawStep::onTriggerEnter(engine::Collider& collider) {
  engine::Rigidbody* body = collider.attachedRigidbody();
  engine::GameObject* other = body ? &body->gameObject() : &collider.gameObject();
  if (!other || !(other->compareTag("Player") || other->compareTag("AiPlayer"))) return;
  const float now = scene().clock().time();
  if (!(now > coolTime)) return;
  // The cooldown starts even if the racer has no ThirdPersonUserControl. An entry at 10 s blocks
  // others through 11 s.
  coolTime = now + kCoolDown;
  if (auto* control = other->getComponent<ThirdPersonUserControl>()) control->StepJump();
}
