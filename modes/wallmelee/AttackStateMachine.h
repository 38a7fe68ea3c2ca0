#pragma once
// Attack state hook: the attack plays on the humanoid rig; leaving it switches back to the character's
// own rig and, while the character is neither dead ("Die") nor winning ("IfWin"), goes on running. A
// character that leaves the attack into its death stays dead: it is not sent running, so its die
// state is not entered a second time.

#include <string>

#include "engine/animation/AnimatorGraph.h"

class AttackStateMachine : public engine::StateBehaviour {
 public:
  /// Rig names. Settings.
  std::string hunmanAvatar = "Humanoid";
  std::string tambloNoHunmanAvatar = "Tamblo";

  void onStateEnter(engine::Animator& animator, const engine::AnimStateInfo& state) override;
  void onStateExit(engine::Animator& animator, const engine::AnimStateInfo& state) override;
};
