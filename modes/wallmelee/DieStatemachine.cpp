/*
 * Hands the death over to the fighter on the animated object, which runs the delay itself.
 */
#include "modes/wallmelee/DieStatemachine.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "modes/wallmelee/RodBeatAcard.h"

void DieStatemachine::onStateEnter(engine::Animator& animator, const engine::AnimStateInfo&) {
  if (auto* fighter = animator.gameObject().getComponent<RodBeatAcard>()) fighter->StartDelayDie(RodBeatAcard::kDieDelay);
}
