#pragma once
// Plays the effect under a bouncing character once per bounce.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class ParticleSystem;
}
class PlayerBounce;

class PlayBounce : public engine::Component {
 public:
  engine::ParticleSystem* effect = nullptr;
  /// Every bounce sensor on this object and its ancestors, collected when created.
  std::vector<engine::Handle<PlayerBounce>> playerBounce;

  void awake() override;
  void update() override;
};
