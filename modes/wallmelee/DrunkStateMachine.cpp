/*
 * Switches the body's kinematic flag on at entry and off at exit, if there is a body.
 */
#include "modes/wallmelee/DrunkStateMachine.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"

void DrunkStateMachine::onStateEnter(engine::Animator& animator, const engine::AnimStateInfo&) {
  if (auto* body = animator.gameObject().getComponent<engine::Rigidbody>()) body->setIsKinematic(true);
}

void DrunkStateMachine::onStateExit(engine::Animator& animator, const engine::AnimStateInfo&) {
  // The earlier value is not kept, so the body leaves the state non-kinematic.
  if (auto* body = animator.gameObject().getComponent<engine::Rigidbody>()) body->setIsKinematic(false);
}
