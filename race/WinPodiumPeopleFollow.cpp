/*
 * Moves the crowd toward its target each frame and keeps the racer parented to it, so one
 * transform carries both. setPlayer has to come first, since update does nothing without a racer;
 * onDestroy undoes the parenting.
 */
#include "race/WinPodiumPeopleFollow.h"

#include <algorithm>

#include "engine/Scene.h"
#include "race/FlatObject.h"
#include "race/PlayerAcard.h"

void WinPodiumPeopleFollow::setPlayer(engine::GameObject* p) {
  player = p;
  if (p) transform().setPosition(p->transform().position() - kBelow * engine::kUp);
}

void WinPodiumPeopleFollow::onDestroy() {
  // The crowd goes with its podium when the race restarts: the racer it carries gets down first, or
  // it would go with them.
  engine::GameObject* racer = player.get();
  // A racer that is being destroyed itself, or that now has another parent, is left alone.
  if (!racer || racer->isDestroying() || racer->transform().parent() != &transform()) return;
  const auto* acard = racer->getComponent<PlayerAcard>();
  engine::GameObject* home = acard ? acard->oriParent.get() : nullptr;
  racer->transform().setParent(home && !home->isDestroying() ? &home->transform() : nullptr, true);
}

void WinPodiumPeopleFollow::update() {
  engine::GameObject* racer = player.get();
  if (!racer) return;
  const engine::Vec3 here = transform().position();
  const auto* acard = racer->getComponent<PlayerAcard>();
  const engine::Vec3 g = acard ? acard->BreakGlassPosition : engine::Vec3(0.f);
  engine::Vec3 target;
  float rate;
  // The zero vector stands for no glass shot yet.
  if (g != engine::Vec3(0.f)) {
    target = g;
    rate = kGlassRate * glm::distance(here, g);
  } else {
    FlatObject* flat = FlatObject::GetMinFlat(FlatObject::InScene(scene()));
    if (!flat) return;
    target = flat->transform().position() - kFlatBack * engine::kForward;
    rate = kFlatRate * glm::distance(here, target);
    // Lowered after the rate is taken, and never below 0: a flat at height 12 gives 7, one at 3
    // gives 0.
    target.y = target.y > kFlatDrop ? target.y - kFlatDrop : 0.f;
  }
  // The rate already grows with distance, so speed grows with its square: 10 units from the glass,
  // the rate is 1.2 and the speed 12 units per second. The clamp keeps a long frame from
  // overshooting the target.
  const float k = std::clamp(rate * scene().clock().deltaTime(), 0.f, 1.f);
  transform().setPosition(here + (target - here) * k);
  if (racer->transform().parent() != &transform()) racer->transform().setParent(&transform(), true);
}
