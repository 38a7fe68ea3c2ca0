#pragma once
// The goal at the end of the push course. Reaching it wins the run; while the level is passed the
// figure at the goal cheers.

#include "engine/Component.h"
#include "engine/Handle.h"

class EndCenterCube : public engine::Component {
 public:
  /// The figure at the goal, with an animator. Setting.
  engine::Handle<engine::GameObject> EndBoy;

  void update() override;
};
