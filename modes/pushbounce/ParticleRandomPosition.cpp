/*
 * Picks a new spot each frame from the fixed corner, so the offsets never add up.
 */
#include "modes/pushbounce/ParticleRandomPosition.h"

#include "engine/Scene.h"
#include "engine/render/ParticleSystem.h"

void ParticleRandomPosition::awake() { effect_ = gameObject().getComponent<engine::ParticleSystem>(); }

void ParticleRandomPosition::update() {
  if (!effect_ || !effect_->isPlaying()) return;
  engine::Random& r = scene().random();
  // Drawn in separate declarators to fix which draw goes to which axis; the evaluation order of
  // constructor arguments is unspecified.
  const float r1 = r.value(), r2 = r.value(), r3 = r.value();
  transform().setPosition(oriPosition + engine::Vec3(2.f * r1, 2.f * r2, 2.f * r3));
}
