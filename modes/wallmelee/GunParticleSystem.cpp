#include "modes/wallmelee/GunParticleSystem.h"

#include "core/AudioManager.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"

void GunParticleSystem::awake() {
  if (!gunParticleSystem) gunParticleSystem = gameObject().getComponentInChildren<engine::ParticleSystem>(true);
}

void GunParticleSystem::PlayParticle() {
  if (engine::ParticleSystem* p = gunParticleSystem.get()) {
    // Each shot starts its own flash, even while the previous one still shows.
    p->stop();
    p->play();
  }
  if (AudioManager::singleton) AudioManager::singleton->PlayshortWood();
}
