#pragma once
// A stack of books on the push course (+0.3 size). It plays the effect the scene gives it from the
// start; taken, it moves the drawing start to its floor and disappears.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class ParticleSystem;
}

class BookCollect : public engine::Component {
 public:
  /// Played when the book starts, if set. Setting.
  engine::Handle<engine::ParticleSystem> startParticleSystem;

  /// SetStartPosition on the floor among its ancestors, then the book's object goes.
  void Collected();

  void start() override;
};
