/*
 * Looks up the pile's particle effect at start and plays it if there is one.
 */
#include "modes/wallmelee/CollectStacks.h"

#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"

void CollectStacks::start() {
  startParticleSystem = gameObject().getComponentInChildren<engine::ParticleSystem>();
  if (engine::ParticleSystem* p = startParticleSystem.get()) p->play();
}
