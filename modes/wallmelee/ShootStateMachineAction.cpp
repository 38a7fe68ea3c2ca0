/*
 * Looks the gun up afresh on every entry, so one added or replaced between shots is used, and a
 * character without one still passes through the state.
 */
#include "modes/wallmelee/ShootStateMachineAction.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "modes/wallmelee/GunParticleSystem.h"

void ShootStateMachineAction::onStateEnter(engine::Animator& animator, const engine::AnimStateInfo&) {
  if (auto* gun = animator.gameObject().getComponentInChildren<GunParticleSystem>()) gun->PlayParticle();
}

void ShootStateMachineAction::onStateExit(engine::Animator& animator, const engine::AnimStateInfo&) {
  animator.setBool("TouchJump", false);
}
