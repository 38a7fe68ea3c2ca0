/*
 * Recomputes the position from the racer's current transform in lateUpdate, with no smoothing, and
 * leaves the object's own rotation alone.
 */
#include "race/Efollow.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

void Efollow::start() { target = scene().find("Player"); }

void Efollow::lateUpdate() {
  const engine::GameObject* racer = target.get();
  if (!racer) return;
  const engine::Transform& t = racer->transform();
  transform().setPosition(t.position() + distance * t.forward() + height * engine::kUp);
}
