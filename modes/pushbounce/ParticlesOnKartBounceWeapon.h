#pragma once
// Plays the effect under a win platform for as long as the platform bounces.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class ParticleSystem;
}
class WinFlatOne;

class ParticlesOnKartBounceWeapon : public engine::Component {
 public:
  engine::ParticleSystem* effect = nullptr;
  engine::Handle<WinFlatOne> vehicleBounce;

  void awake() override;
  void fixedUpdate() override;
};
