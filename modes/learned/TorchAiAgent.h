#pragma once
// The learned opponent's agent. Smallest form: the fighter's reset ends its episode, which does
// nothing yet; the agent's observations, actions and rewards come with the learned opponent.

#include "engine/Component.h"

class TorchAiAgent : public engine::Component {
 public:
  /// Ends the current learning episode.
  void EndEpisode() {}
};
