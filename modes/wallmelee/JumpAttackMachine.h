#pragma once
// Jump-attack state hook: while the level is played the attack carries the character forward at
// walkSpeed; leaving the state clears "JumpAttack" so the next attack can start.

#include "engine/animation/AnimatorGraph.h"

class JumpAttackMachine : public engine::StateBehaviour {
 public:
  float walkSpeed = 12.f;

  void onStateUpdate(engine::Animator& animator, const engine::AnimStateInfo& state) override;
  void onStateExit(engine::Animator& animator, const engine::AnimStateInfo& state) override;
};
