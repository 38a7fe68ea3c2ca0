/*
 * Raises the worm's target length when one of its bodies touches the pick-up. Contacts and trigger
 * entries both end in touchedBy.
 */
#include "modes/worm/PickUpSeg.h"

#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "modes/worm/WormBodyManager.h"

void PickUpSeg::onCollisionEnter(const engine::Collision& c) {
  if (c.rigidbody) touchedBy(c.rigidbody->gameObject());
}

void PickUpSeg::onTriggerEnter(engine::Collider& other) {
  if (engine::Rigidbody* body = other.attachedRigidbody()) touchedBy(body->gameObject());
}

void PickUpSeg::touchedBy(engine::GameObject& body) {
  if (ifPickUp) return;
  WormBodyManager* worm = body.getComponentInParent<WormBodyManager>();
  if (!worm) return;
  ifPickUp = true;
  // This is only the wanted length; WormBodyManager::UpdateSegment builds the segment itself.
  worm->WormBodySeg2Num += 1;
  scene().destroy(&gameObject());
}
