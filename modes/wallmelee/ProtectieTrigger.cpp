/*
 * Reacts only when the entering collider's attached body has a RodBeatAcard on the body's own
 * object, and does nothing when the gate handle is empty.
 */
#include "modes/wallmelee/ProtectieTrigger.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "modes/wallmelee/RodBeatAcard.h"

void ProtectieTrigger::onTriggerEnter(engine::Collider& other) {
  engine::Rigidbody* body = other.attachedRigidbody();
  if (!body || !body->gameObject().getComponent<RodBeatAcard>()) return;
  if (engine::GameObject* gate = protectWall.get()) gate->setActive(false);
}
