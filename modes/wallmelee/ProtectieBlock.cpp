#include "modes/wallmelee/ProtectieBlock.h"

#include "engine/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

void ProtectieBlock::onCollisionEnter(const engine::Collision& other) {
  engine::Rigidbody* body = other.rigidbody;
  if (!body) return;
  // The object touched is the collider's (a wall cube may sit below its wall's body) or its body's.
  auto tagged = [&](const char* tag) {
    return (other.gameObject && other.gameObject->compareTag(tag)) || body->gameObject().compareTag(tag);
  };
  if (!tagged("Monster") && !tagged("Wall")) return;
  const engine::Vec3 push = kBatPush * (transform().up() + transform().right());
  body->addForce(push, engine::ForceMode::Acceleration);
  body->addForce(push, engine::ForceMode::Acceleration);
}
