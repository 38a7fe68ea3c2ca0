/*
 * Writes animator parameters when a state is entered, updated and left. The entry values are
 * written again on each update, so a change made elsewhere to those two bools does not last while
 * the state runs.
 */
#include "modes/arena/Skill1AniDeal.h"

#include "engine/animation/Animator.h"

namespace PelunControl {

void Skill1AniDeal::onStateEnter(engine::Animator& animator, const engine::AnimStateInfo&) {
  animator.setBool(boolName, !status);
  animator.setBool("ifSkill", true);
}

void Skill1AniDeal::onStateUpdate(engine::Animator& animator, const engine::AnimStateInfo& state) {
  onStateEnter(animator, state);
}

void Skill1AniDeal::onStateExit(engine::Animator& animator, const engine::AnimStateInfo&) {
  animator.setBool(boolName, status);
  animator.setBool(myBoolName, !status);
  animator.setInteger(parameName, 0);
  animator.setBool("ifSkill", false);
}

}  // namespace PelunControl
