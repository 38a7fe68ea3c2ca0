#include "race/WinPodiumPeopleFollow.h"

#include <algorithm>

#include "engine/Scene.h"
#include "race/FlatObject.h"
#include "race/PlayerAcard.h"

void WinPodiumPeopleFollow::setPlayer(engine::GameObject* p) {
  player = p;
  if (p) transform().setPosition(p->transform().position() - kBelow * engine::kUp);
}

void WinPodiumPeopleFollow::update() {
  engine::GameObject* racer = player.get();
  if (!racer) return;
  const engine::Vec3 here = transform().position();
  const auto* acard = racer->getComponent<PlayerAcard>();
  const engine::Vec3 g = acard ? acard->BreakGlassPosition : engine::Vec3(0.f);
  engine::Vec3 target;
  float rate;
  if (g != engine::Vec3(0.f)) {
    target = g;
    rate = kGlassRate * glm::distance(here, g);
  } else {
    FlatObject* flat = FlatObject::GetMinFlat(FlatObject::InScene(scene()));
    if (!flat) return;
    target = flat->transform().position() - kFlatBack * engine::kForward;
    rate = kFlatRate * glm::distance(here, target);
    target.y = target.y > kFlatDrop ? target.y - kFlatDrop : 0.f;
  }
  const float k = std::clamp(rate * scene().clock().deltaTime(), 0.f, 1.f);
  transform().setPosition(here + (target - here) * k);
  if (racer->transform().parent() != &transform()) racer->transform().setParent(&transform(), true);
}
