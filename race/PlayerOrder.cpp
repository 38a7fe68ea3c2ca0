#include "race/PlayerOrder.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "race/CrowCircle.h"
#include "race/PlayerAcard.h"

PlayerOrder* PlayerOrder::singleton = nullptr;

void PlayerOrder::awake() { singleton = this; }

void PlayerOrder::onDestroy() {
  if (singleton == this) singleton = nullptr;
}

void PlayerOrder::lateUpdate() { Rank(); }

void PlayerOrder::Rank() {
  racers_ = scene().findObjectsOfType<PlayerAcard>();
  SortByZ(racers_, [](const PlayerAcard* p) { return p->transform().position().z; });
  for (size_t i = 0; i < racers_.size(); ++i) {
    PlayerAcard* racer = racers_[i];
    racer->playerOrder = static_cast<int32_t>(i);
    if (auto* crown = racer->gameObject().getComponentInChildren<CrowCircle>()) crown->SetVisitbleCrown(i == 0);
  }
}

PlayerAcard* PlayerOrder::GetFirstPlayer() {
  for (PlayerAcard* p : scene().findObjectsOfType<PlayerAcard>())
    if (p->playerOrder == 0) return p;
  return nullptr;
}
