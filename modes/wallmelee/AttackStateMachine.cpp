/*
 * Swaps the animator's avatar on both edges of the state and, on the way out, plays Running unless
 * Die or IfWin is set.
 */
#include "modes/wallmelee/AttackStateMachine.h"

#include "engine/animation/Animator.h"

void AttackStateMachine::onStateEnter(engine::Animator& animator, const engine::AnimStateInfo&) {
  animator.setAvatar(hunmanAvatar);
}

void AttackStateMachine::onStateExit(engine::Animator& animator, const engine::AnimStateInfo&) {
  animator.setAvatar(tambloNoHunmanAvatar);
  if (!animator.getBool("Die") && !animator.getBool("IfWin")) animator.play("Running");
}
