#pragma once
// Die state hook: entering the state starts the fighter's delayed death (RodBeatAcard::StartDelayDie
// with 1.4 s). A character without RodBeatAcard just plays the state.

#include "engine/animation/AnimatorGraph.h"

class DieStatemachine : public engine::StateBehaviour {
 public:
  void onStateEnter(engine::Animator& animator, const engine::AnimStateInfo& state) override;
};
