#include "modes/wallmelee/ProtectieBlock.h"

#include "engine/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

void ProtectieBlock::onCollisionEnter(const engine::Collision& other) {
  engine::Rigidbody* body = other.rigidbody;
  if (!body) return;
  const engine::GameObject& hit = body->gameObject();
  if (!hit.compareTag("Monster") && !hit.compareTag("Wall")) return;
  const engine::Vec3 push = kBatPush * (transform().up() + transform().right());
  body->addForce(push, engine::ForceMode::Acceleration);
  body->addForce(push, engine::ForceMode::Acceleration);
}
