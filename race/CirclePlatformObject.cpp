/*
 * Snaps the platform beneath the first Player-tagged body to touch it; other bodies do not use up
 * the move.
 */
#include "race/CirclePlatformObject.h"

#include "race/ObstacleContact.h"

void CirclePlatformObject::onCollisionEnter(const engine::Collision& c) {
  if (moved) return;
  engine::GameObject& other = obstacle::BodyObject(c);
  if (!other.compareTag("Player")) return;
  moved = true;
  player = &other;
  transform().setPosition(other.transform().position() - engine::kUp * kBelow);
}
