/*
 * Moves the animator's own object straight along its forward axis by speed times frame time, so
 * the distance does not depend on the frame rate: at walkSpeed 12 a 0.02 s frame covers 0.24
 * units.
 */
#include "modes/wallmelee/JumpAttackMachine.h"

#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"

void JumpAttackMachine::onStateUpdate(engine::Animator& animator, const engine::AnimStateInfo&) {
  if (!GameStatusManager::singleton || !GameStatusManager::singleton->IfPlay()) return;
  engine::Transform& t = animator.gameObject().transform();
  t.setPosition(t.position() + t.forward() * (walkSpeed * animator.scene().clock().deltaTime()));
}

void JumpAttackMachine::onStateExit(engine::Animator& animator, const engine::AnimStateInfo&) {
  animator.setBool("JumpAttack", false);
}
