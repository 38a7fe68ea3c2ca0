/*
 * Remembers where the character entered the state, so that leaving it can restore the sideways
 * coordinate and clear the parameter.
 */
#include "modes/wallmelee/ChangeParameEndMachineState.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"

void ChangeParameEndMachineState::onStateEnter(engine::Animator& animator, const engine::AnimStateInfo&) {
  originalPosition = animator.gameObject().transform().position();
}

void ChangeParameEndMachineState::onStateExit(engine::Animator& animator, const engine::AnimStateInfo&) {
  animator.setBool(inputParame, false);
  engine::Transform& t = animator.gameObject().transform();
  const engine::Vec3 now = t.position();
  // Entering at x = 1 and leaving at (1.4, 0, 9) ends at (1, 0, 9).
  t.setPosition(engine::Vec3(originalPosition.x, now.y, now.z));
}
