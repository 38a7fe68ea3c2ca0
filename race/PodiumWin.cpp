#include "race/PodiumWin.h"

#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "race/EScript.h"
#include "race/PlayerAcard.h"
#include "race/WinPodiumPeopleFollow.h"

namespace {
/// The object of the body a collider belongs to (its own object when it has no body).
engine::GameObject& bodyObject(engine::Collider& c) {
  return c.attachedRigidbody() ? c.attachedRigidbody()->gameObject() : c.gameObject();
}
}  // namespace

void PodiumWin::onTriggerStay(engine::Collider& other) {
  if (ifwin || !bodyObject(other).compareTag("Player")) return;
  // Only a racer still in the race wins: one that lost just before the podium and coasts in does not.
  GameStatusManager* gsm = GameStatusManager::singleton;
  if (!gsm || (gsm->gameState != GameState::Play && gsm->gameState != GameState::DirectPlay)) return;
  gsm->gameState = GameState::Win;
  if (LevelManager::singleston) LevelManager::singleston->setLeveNum(LevelManager::singleston->leveNum() + 1);
  ifwin = true;
}

void PodiumWin::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& body = bodyObject(other);
  if (!body.compareTag("AiPlayer")) return;
  auto* racer = body.getComponent<PlayerAcard>();
  if (!racer) return;
  ++order;
  if (!GameStatusManager::singleton || !GameStatusManager::singleton->IfPlay()) return;
  racer->SetIfWin(true);
  if (order == 1 && winPodiumPeople) {
    engine::GameObject* crowd = scene().instantiate(*winPodiumPeople, engine::Vec3(0.f), engine::kIdentity);
    if (auto* follow = crowd->getComponent<WinPodiumPeopleFollow>()) follow->setPlayer(&body);
    crowd->transform().setParent(&transform(), true);
  }
}

void PodiumWin::ClearAllE() {
  for (EScript* e : scene().findObjectsOfType<EScript>()) scene().destroy(&e->gameObject());
}
