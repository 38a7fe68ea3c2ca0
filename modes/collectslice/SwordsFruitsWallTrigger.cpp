/*
 * Starts the throw at a fruit wall when the sword runner enters the volume, using the wall's
 * ifCollision flag so that it happens once.
 */
#include "modes/collectslice/SwordsFruitsWallTrigger.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "modes/collectslice/FruitsWall.h"
#include "modes/collectslice/SwordsPlayerAcard.h"

void SwordsFruitsWallTrigger::awake() { fruitsWall = gameObject().getComponentInParent<FruitsWall>(); }

void SwordsFruitsWallTrigger::onTriggerEnter(engine::Collider& other) {
  FruitsWall* wall = fruitsWall.get();
  engine::GameObject& object = other.gameObject();
  if (!wall || wall->ifCollision || object.layer() != scene().layerFromName("Player")) return;
  // The runner is looked up on the collider's own object; a collider on a child object would not
  // match.
  auto* runner = object.getComponent<SwordsPlayerAcard>();
  if (!runner) return;
  wall->ifCollision = true;
  runner->FlyToFruits(wall->GetAllFruit());
  scene().destroy(&gameObject());
}
