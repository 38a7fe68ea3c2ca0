/*
 * On contact, finds the racer behind the collision and passes the throw to its PlayerBounceForce.
 */
#include "race/ObstacleBounce.h"

#include "modes/pushbounce/PlayerBounce.h"
#include "race/ObstacleContact.h"
#include "race/PlayerAcard.h"

void ObstacleBounce::onCollisionEnter(const engine::Collision& c) {
  engine::GameObject& other = obstacle::BodyObject(c);
  auto* racer = other.getComponent<PlayerAcard>();
  if (!racer || !racer->IfPlay()) return;
  // Missile sets BounceFlag when it hits.
  if (auto* bounce = other.getComponent<PlayerBounce>(); bounce && bounce->BounceFlag) return;
  racer->PlayerBounceForce();
}
