#pragma once
// The walking state's hook of the turtle: while the state is updated during play it moves the
// animated object forward at `speed` units per second.

#include "engine/animation/AnimatorGraph.h"

class TurtleStateMachineMove : public engine::StateBehaviour {
 public:
  float speed = 0.1f;
  void onStateUpdate(engine::Animator& animator, const engine::AnimStateInfo& state) override;
};
