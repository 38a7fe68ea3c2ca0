/*
 * Kicks a fruit half when something on the "Player" layer hits it, along the axes of the object
 * that hit it.
 */
#include "modes/collectslice/HalfFruit.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

void HalfFruit::onCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other || other->layer() != scene().layerFromName("Player")) return;
  auto* body = gameObject().getComponent<engine::Rigidbody>();
  if (!body) return;
  // The upper bound is excluded, so k is -1, 0 or 1.
  const float k = static_cast<float>(scene().random().range(-1, 2));
  body->addForce(kKickUp * other->transform().up() + kKickSide * k * other->transform().right());
}
