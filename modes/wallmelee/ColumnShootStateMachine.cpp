/*
 * Looks for a gun on the animated object or below it and fires it once per entry.
 */
#include "modes/wallmelee/ColumnShootStateMachine.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "modes/wallmelee/GunParticleSystem.h"

void ColumnShootStateMachine::onStateEnter(engine::Animator& animator, const engine::AnimStateInfo&) {
  if (auto* gun = animator.gameObject().getComponentInChildren<GunParticleSystem>()) gun->PlayParticle();
}
