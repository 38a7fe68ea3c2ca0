#pragma once
// Shooting state hook of the column: entering the state fires the character's gun (its muzzle effect
// and the short wood cue), when it carries one.

#include "engine/animation/AnimatorGraph.h"

class ColumnShootStateMachine : public engine::StateBehaviour {
 public:
  void onStateEnter(engine::Animator& animator, const engine::AnimStateInfo& state) override;
};
