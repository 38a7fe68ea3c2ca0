#pragma once
// A hook on the skill's animation state: while the state plays, the bool `boolName` is held at
// !status and "ifSkill" is on; on leaving it, `boolName` goes back to status, `myBoolName` to !status,
// the integer `parameName` to 0 and "ifSkill" off.

#include <string>

#include "engine/animation/AnimatorGraph.h"

namespace PelunControl {

class Skill1AniDeal : public engine::StateBehaviour {
 public:
  // Settings.
  std::string parameName;
  std::string boolName;
  std::string myBoolName;
  bool status = false;

  void onStateEnter(engine::Animator& animator, const engine::AnimStateInfo& state) override;
  void onStateUpdate(engine::Animator& animator, const engine::AnimStateInfo& state) override;
  void onStateExit(engine::Animator& animator, const engine::AnimStateInfo& state) override;
};

}  // namespace PelunControl
