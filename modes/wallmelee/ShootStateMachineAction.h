#pragma once
// Shooting state hook: entering fires the character's gun, when it carries one; leaving clears
// "TouchJump".

#include "engine/animation/AnimatorGraph.h"

class ShootStateMachineAction : public engine::StateBehaviour {
 public:
  void onStateEnter(engine::Animator& animator, const engine::AnimStateInfo& state) override;
  void onStateExit(engine::Animator& animator, const engine::AnimStateInfo& state) override;
};
