#pragma once
// Holds a bool parameter at the opposite of `status` for as long as the state plays (set on entry and
// every frame).

#include <string>

#include "engine/animation/AnimatorGraph.h"

class BoolOperator2 : public engine::StateBehaviour {
 public:
  std::string boolName;
  bool status = false;

  void onStateEnter(engine::Animator& animator, const engine::AnimStateInfo& state) override;
  void onStateUpdate(engine::Animator& animator, const engine::AnimStateInfo& state) override;
};
