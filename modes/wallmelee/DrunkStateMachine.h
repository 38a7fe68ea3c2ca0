#pragma once
// Drunk state hook: the character's body is held (kinematic) while the state plays.

#include "engine/animation/AnimatorGraph.h"

class DrunkStateMachine : public engine::StateBehaviour {
 public:
  void onStateEnter(engine::Animator& animator, const engine::AnimStateInfo& state) override;
  void onStateExit(engine::Animator& animator, const engine::AnimStateInfo& state) override;
};
