/*
 * Turns a trigger contact on one cube into a flight of the whole pile, after which each cube moves
 * itself in update. The pile's ifCollect flag is shared by its cubes and set by the first
 * successful contact, so later contacts return early.
 */
#include "modes/wallmelee/StacksOneCube.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "modes/blockstack/PlayerPub.h"
#include "modes/wallmelee/CollectStacks.h"
#include "modes/wallmelee/LongWeapon.h"

void StacksOneCube::FlyToWeapon(StacksOneCube& stacksOneCube, engine::GameObject* target) {
  stacksOneCube.ifFlyToFlat = true;
  stacksOneCube.targetFlat = target;
}

bool StacksOneCube::IfTooClose(engine::Vec3 myPosition, engine::Vec3 TargetPosition, float distance) {
  return glm::length(myPosition - TargetPosition) <= distance;
}

void StacksOneCube::onTriggerEnter(engine::Collider& other) {
  CollectStacks* pile = gameObject().getComponentInParent<CollectStacks>();
  if (!pile || pile->ifCollect) return;
  // The character: on the collider's object or above it, up to the object of its body.
  engine::GameObject* top = other.attachedRigidbody() ? &other.attachedRigidbody()->gameObject() : &other.gameObject();
  PlayerPub* character = nullptr;
  for (engine::Transform* t = &other.gameObject().transform(); t; t = t->parent()) {
    character = t->gameObject().getComponent<PlayerPub>();
    if (character || &t->gameObject() == top) break;
  }
  if (!character) return;
  LongWeapon* rod = character->gameObject().getComponentInChildren<LongWeapon>(true);
  // Returns before ifCollect is set, so a character without a rod leaves the pile free to be
  // collected later.
  if (!rod) return;
  pile->ifCollect = true;
  for (StacksOneCube* cube : pile->gameObject().getComponentsInChildren<StacksOneCube>()) FlyToWeapon(*cube, &rod->gameObject());
}

void StacksOneCube::update() {
  engine::GameObject* target = targetFlat.get();
  if (!target || !ifFlyToFlat) return;
  // Read each frame, so the cube tracks a rod that moves during the flight.
  const engine::Vec3 t = target->transform().position();
  // The clamp to 1 makes a long frame land on the target, not beyond it. At 0.02 s a frame, the
  // first step closes 0.02 of the gap and the second 0.034.
  const float k = std::clamp(flyToFlatSpeedAdjust * scene().clock().deltaTime(), 0.f, 1.f);
  transform().setPosition(engine::lerp(transform().position(), t, k));
  flyToFlatSpeedAdjust += kSpeedAdjustPerFrame;
  if (!IfTooClose(transform().position(), t, kArrival)) return;
  if (LongWeapon* rod = target->getComponent<LongWeapon>()) rod->LevelAdd(1);
  if (auto* effect = target->getComponentInChildren<engine::ParticleSystem>()) effect->play();
  // Cleared along with the removal, so a further update of this cube could not add a second level.
  ifFlyToFlat = false;
  scene().destroy(&gameObject());
}
