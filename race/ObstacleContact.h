#pragma once
// Small helpers the obstacle components share to recognise what touched them.

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace obstacle {

/// The object of the body behind a collider: the body's object, or the collider's own when static.
inline engine::GameObject& BodyObject(engine::Collider& c) {
  engine::Rigidbody* body = c.attachedRigidbody();
  return body ? body->gameObject() : c.gameObject();
}
inline engine::GameObject& BodyObject(const engine::Collision& c) {
  return c.rigidbody ? c.rigidbody->gameObject() : *c.gameObject;
}
/// A racer: the player's ("Player") or a computer opponent ("AiPlayer").
inline bool IsRacer(const engine::GameObject& o) { return o.compareTag("Player") || o.compareTag("AiPlayer"); }

}  // namespace obstacle
