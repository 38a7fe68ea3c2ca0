/*
 * Gives balls a single push along z once a Player-tagged body touches the block during play, for
 * both CuboidTwo and StartMoveObject.
 */
#include "race/CuboidTwo.h"

#include "core/GameStatusManager.h"
#include "race/ObstacleContact.h"
#include "race/StartMoveObject.h"

namespace {
bool PlayerStartsIt(const engine::Collision& c) {
  return obstacle::BodyObject(c).compareTag("Player") && GameStatusManager::singleton &&
         GameStatusManager::singleton->IfPlay();
}
}  // namespace

void CuboidTwo::onCollisionStay(const engine::Collision& c) {
  // Checked on every stay, so a player already standing here when play begins still triggers it.
  if (ifMove || !PlayerStartsIt(c)) return;
  ifMove = true;
  if (polyBoll) polyBoll->addForce(engine::Vec3(0.f, 0.f, forcePower));
}

void StartMoveObject::onCollisionStay(const engine::Collision& c) {
  if (ifMove || !PlayerStartsIt(c)) return;
  ifMove = true;
  for (auto& ball : polyBolls)
    if (ball) ball->addForce(engine::Vec3(0.f, 0.f, forcePower));
}
