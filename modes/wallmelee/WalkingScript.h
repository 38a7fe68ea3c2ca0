#pragma once
// Walking state hook: while the level is played, each frame in the state moves the character forward
// along its own axis at walkSpeed + 0.04 x the level of the rod it carries (14 units/s at level 50).

#include "engine/animation/AnimatorGraph.h"

class WalkingScript : public engine::StateBehaviour {
 public:
  /// Units per second without a rod.
  float walkSpeed = 12.f;
  /// Extra speed per rod level, units per second.
  static constexpr float kSpeedPerRodLevel = 0.04f;

  void onStateUpdate(engine::Animator& animator, const engine::AnimStateInfo& state) override;
};
