/*
 * Writes the negated status on entry and again on each update, so a change made elsewhere does not
 * last.
 */
#include "modes/wallmelee/BoolOperator2.h"

#include "engine/animation/Animator.h"

void BoolOperator2::onStateEnter(engine::Animator& animator, const engine::AnimStateInfo&) {
  animator.setBool(boolName, !status);
}

void BoolOperator2::onStateUpdate(engine::Animator& animator, const engine::AnimStateInfo&) {
  animator.setBool(boolName, !status);
}
