/*
 * Each lateUpdate collects the active racers, sorts them by z and writes the places back into
 * them. GetFirstPlayer reads those stored places, so its answer dates from the last Rank.
 */
#include "race/PlayerOrder.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "race/CrowCircle.h"
#include "race/PlayerAcard.h"

PlayerOrder* PlayerOrder::singleton = nullptr;

void PlayerOrder::awake() { singleton = this; }

void PlayerOrder::onDestroy() {
  // Clears the pointer only if it is still this object, so a newer ranking stays registered.
  if (singleton == this) singleton = nullptr;
}

void PlayerOrder::lateUpdate() { Rank(); }

std::vector<PlayerAcard*> PlayerOrder::ActiveRacers() {
  engine::Scene& s = scene();
  if (s.componentsAttached() != knownAttached_) {
    knownAttached_ = s.componentsAttached();
    known_.clear();
    for (PlayerAcard* p : s.findObjectsOfType<PlayerAcard>(true)) known_.emplace_back(p);
  }
  std::vector<PlayerAcard*> out;
  out.reserve(known_.size());
  // The cached list includes inactive racers, so activity is tested on each call.
  for (const auto& h : known_)
    if (PlayerAcard* p = h.get(); p && p->gameObject().activeInHierarchy()) out.push_back(p);
  return out;
}

void PlayerOrder::Rank() {
  racers_ = ActiveRacers();
  SortByZ(racers_, [](const PlayerAcard* p) { return p->transform().position().z; });
  for (size_t i = 0; i < racers_.size(); ++i) {
    PlayerAcard* racer = racers_[i];
    racer->playerOrder = static_cast<int32_t>(i);
    if (auto* crown = racer->gameObject().getComponentInChildren<CrowCircle>()) crown->SetVisitbleCrown(i == 0);
  }
}

PlayerAcard* PlayerOrder::GetFirstPlayer() {
  // Inactive racers keep their old place, so only active ones are searched.
  for (PlayerAcard* p : ActiveRacers())
    if (p->playerOrder == 0) return p;
  return nullptr;
}
