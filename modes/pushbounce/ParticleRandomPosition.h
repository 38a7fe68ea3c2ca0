#pragma once
// Jitters its effect around a set point while the effect plays (the fireworks of a win).

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class ParticleSystem;
}

class ParticleRandomPosition : public engine::Component {
 public:
  /// The jitter's corner: the effect moves to oriPosition + (0..2, 0..2, 0..2).
  engine::Vec3 oriPosition{0.f};

  void setPlayPosition(engine::Vec3 input) { oriPosition = input; }

  void awake() override;
  void update() override;

 private:
  engine::ParticleSystem* effect_ = nullptr;  // own component, looked up when created
};
