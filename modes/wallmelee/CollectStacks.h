#pragma once
// A pile of stack cubes lying on the course (its cubes are its descendants). It sparkles when it
// starts; once a character with a rod runs into it, it is collected and every cube flies to the rod.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class ParticleSystem;
}

class CollectStacks : public engine::Component {
 public:
  /// The first particle effect on the pile or below it, found at start.
  engine::Handle<engine::ParticleSystem> startParticleSystem;
  /// Set once the pile has been collected.
  bool ifCollect = false;

  void start() override;
};
