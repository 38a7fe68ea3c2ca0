/*
 * Watches the one-frame flag BounceFlagOnce of the sensors gathered at creation; a sensor added to
 * an ancestor later is not noticed.
 */
#include "modes/pushbounce/PlayBounce.h"

#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "modes/pushbounce/PlayerBounce.h"

void PlayBounce::awake() {
  effect = gameObject().getComponent<engine::ParticleSystem>();
  // Starts at this object itself and climbs to the root.
  for (engine::Transform* t = &transform(); t; t = t->parent())
    for (PlayerBounce* b : t->gameObject().getComponents<PlayerBounce>()) playerBounce.emplace_back(b);
}

void PlayBounce::update() {
  if (!effect) return;
  for (const auto& h : playerBounce)
    if (PlayerBounce* b = h.get(); b && b->BounceFlagOnce) effect->play();
}
