#include "race/LastFlatObject.h"

#include "core/AudioManager.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "race/BreakableObject.h"

void LastFlatObject::start() { breakableObject = gameObject().getComponentInChildren<BreakableObject>(); }

void LastFlatObject::update() {
  BreakableObject* glass = breakableObject.get();
  if (!glass) return;
  if (!glass->broken) {
    if (engine::ParticleSystem* c = confettiCelebration.get()) c->stop();
    return;
  }
  // The celebration starts once per break: restarting the victory cue every frame until the glass
  // is gone would only cut it off over and over.
  if (celebrated_) return;
  celebrated_ = true;
  if (AudioManager::singleton) AudioManager::singleton->PlayVictory();
  after(kFireworksDelay, [this] {
    if (AudioManager::singleton) AudioManager::singleton->PlayFireWorks();
    if (engine::ParticleSystem* c = confettiCelebration.get()) c->play();
  });
}
