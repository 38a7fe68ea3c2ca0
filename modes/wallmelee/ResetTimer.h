#pragma once
// Times a state: each frame in it adds the frame's duration to `time` and writes it to the float
// parameter `timerName`; leaving sets both back to 0, so each visit counts from 0.

#include <string>

#include "engine/animation/AnimatorGraph.h"

class ResetTimer : public engine::StateBehaviour {
 public:
  std::string timerName;
  /// Seconds of game time in the state (this character's own).
  float time = 0.f;

  void onStateUpdate(engine::Animator& animator, const engine::AnimStateInfo& state) override;
  void onStateExit(engine::Animator& animator, const engine::AnimStateInfo& state) override;
};
