#pragma once
// Undoes a state's sideways drift: entering records the position; leaving clears the bool parameter
// `inputParame` and puts x back, keeping the forward and vertical progress made meanwhile.

#include <string>

#include "engine/Math.h"
#include "engine/animation/AnimatorGraph.h"

class ChangeParameEndMachineState : public engine::StateBehaviour {
 public:
  /// The bool parameter cleared on leaving. Setting.
  std::string inputParame;
  /// Position when the state was entered.
  engine::Vec3 originalPosition{0.f};

  void onStateEnter(engine::Animator& animator, const engine::AnimStateInfo& state) override;
  void onStateExit(engine::Animator& animator, const engine::AnimStateInfo& state) override;
};
