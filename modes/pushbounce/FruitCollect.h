#pragma once
// A fruit on the push course (+0.2 size). It sparkles with the effect among its own descendants from
// the start; taken, it moves the drawing start to its floor and disappears.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class ParticleSystem;
}

class FruitCollect : public engine::Component {
 public:
  /// Found among the fruit's descendants when it starts, and played.
  engine::Handle<engine::ParticleSystem> startParticleSystem;

  /// SetStartPosition on the floor among its ancestors, then the fruit's object goes.
  void Collected();

  void start() override;
};
