#pragma once
// The muzzle effect of a shooting character: each shot plays the effect and the short wood cue.
// Called by the shooting state hooks and by the race character when it fires.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class ParticleSystem;
}

class GunParticleSystem : public engine::Component {
 public:
  /// The muzzle effect. Setting; when left unset, the effect on this object or below it.
  engine::Handle<engine::ParticleSystem> gunParticleSystem;
  /// Aim settings kept with the gun (not used by the shot).
  float xDegreeNormal = 180.f;
  float xDown = 45.f;
  uint32_t CollisionLayer = 0;

  /// Plays the effect and the short wood cue.
  void PlayParticle();

  void awake() override;
};
