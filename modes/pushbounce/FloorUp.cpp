/*
 * Passes a racer's standing contact on to the CubeFloor among its ancestors. The tag is read from
 * the body's object when there is one, because the collider touched may sit on a child with
 * another tag.
 */
#include "modes/pushbounce/FloorUp.h"

#include "engine/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "modes/pushbounce/CubeFloor.h"

void FloorUp::onCollisionStay(const engine::Collision& c) {
  engine::GameObject* other = c.rigidbody ? &c.rigidbody->gameObject() : c.gameObject;
  if (!other || !(other->compareTag("Player") || other->compareTag("AiPlayer"))) return;
  if (CubeFloor* floor = gameObject().getComponentInParent<CubeFloor>()) floor->SetStartPosition();
}
