#pragma once
// A tall glass pane on the worm's track: a worm segment touching it while the level is played loses
// the level through the common loss (one report, the progress slider x 100 as score). It does nothing
// in any other state, so the win flight passes it freely.

#include "engine/Component.h"

class OverGlass : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider& other) override;
};
