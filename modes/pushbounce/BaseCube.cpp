/*
 * Answers queries about the column by searching the scene afresh, and takes a cube out of it when
 * a wall hits. KnockWall marks and unlinks the cube, then either ends the run or starts the
 * delayed drop of the character. Indexes are never closed up after a knock.
 */
#include "modes/pushbounce/BaseCube.h"

#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "modes/collectslice/CubePlayerAcard.h"
#include "modes/pushbounce/BarrierWall.h"
#include "modes/pushbounce/BounceCube.h"
#include "modes/pushbounce/CubeConnect.h"
#include "modes/pushbounce/PlayerParent.h"

namespace {
bool Playing() { return GameStatusManager::singleton && GameStatusManager::singleton->IfPlay(); }
}  // namespace

std::vector<BaseCube*> BaseCube::GetAllBaseCube(engine::Scene& scene) {
  std::vector<BaseCube*> all = scene.findObjectsOfType<BaseCube>();
  // A cube destroyed earlier in the frame, such as one a bomb took, can still be found by the
  // search.
  std::erase_if(all, [](const BaseCube* c) { return c->gameObject().isDestroying(); });
  return all;
}

BaseCube* BaseCube::GetMaxBaseCube(engine::Scene& scene) {
  BaseCube* best = nullptr;
  for (BaseCube* c : GetAllBaseCube(scene))
    if (!c->ifKnockWall && (!best || c->index > best->index)) best = c;
  return best;
}

BaseCube* BaseCube::GetMinBaseCube(engine::Scene& scene) {
  BaseCube* best = nullptr;
  int lowest = 9999;
  for (BaseCube* c : GetAllBaseCube(scene))
    if (c->index < lowest) {
      lowest = c->index;
      best = c;
    }
  return best;
}

BaseCube* BaseCube::GetBaseCubeByIndex(engine::Scene& scene, int cubeIndex) {
  for (BaseCube* c : GetAllBaseCube(scene))
    if (c->index == cubeIndex) return c;
  return nullptr;
}

void BaseCube::FindPlayer() {
  engine::Transform* parent = transform().parent();
  engine::GameObject& root = parent ? parent->gameObject() : gameObject();
  PlayerParent* holder = root.getComponentInChildren<PlayerParent>();
  playerParent = holder;
  cubePlayerAcard = holder ? holder->gameObject().getComponentInChildren<CubePlayerAcard>() : nullptr;
}

void BaseCube::start() { FindPlayer(); }

CubePlayerAcard* BaseCube::character() {
  if (!cubePlayerAcard) FindPlayer();
  return cubePlayerAcard.get();
}

void BaseCube::KnockWall(BarrierWall* barrierWall) {
  // Must come before the query below, which skips marked cubes: when the last one is hit it
  // returns null and the run is lost.
  ifKnockWall = true;
  if (auto* connect = gameObject().getComponent<CubeConnect>()) connect->ConnectTransform = nullptr;
  if (GetMaxBaseCube(scene())) {
    DelayDownPlayer(kDownDelay, barrierWall);
  } else if (LevelManager::singleston) {
    LevelManager::singleston->DieDeal();
  }
}

void BaseCube::DelayDownPlayer(float time, BarrierWall* barrierWall) {
  // The wall may be destroyed during the wait, so it is held by handle and looked up again.
  engine::Handle<BarrierWall> wall = barrierWall;
  startSequence(engine::Sequence().wait(time).then([this, wall] {
    if (!Playing()) return;
    if (CubePlayerAcard* c = character()) c->transform().translate(engine::Vec3(0.f, -BounceCube::upDistance, 0.f));
    if (BarrierWall* w = wall.get()) w->setTransparent();
    // Removes only this component; the cube's object stays in the scene.
    scene().destroy(this);
  }));
}
