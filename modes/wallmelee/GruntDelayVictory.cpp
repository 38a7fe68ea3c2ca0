/*
 * Starts the Idle animation at creation, using this object's animator when none is set.
 */
#include "modes/wallmelee/GruntDelayVictory.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"

void GruntDelayVictory::awake() {
  if (!animator) animator = gameObject().getComponent<engine::Animator>();
  if (engine::Animator* a = animator.get()) a->play("Idle");
}
