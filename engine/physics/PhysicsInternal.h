#pragma once
// Helpers shared by the physics sources (not for game code).

#include <btBulletDynamicsCommon.h>

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTag.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {

inline const PhysicsTag* tagOf(const btCollisionObject* o) {
  return o ? static_cast<const PhysicsTag*>(o->getUserPointer()) : nullptr;
}

/// The collider behind a Bullet object and, for compound shapes, a child index.
inline Collider* colliderOf(const btCollisionObject* o, int childIndex) {
  const btCollisionShape* s = o->getCollisionShape();
  if (s && s->isCompound()) {
    const auto* c = static_cast<const btCompoundShape*>(s);
    if (childIndex < 0 || childIndex >= c->getNumChildShapes()) childIndex = 0;
    if (c->getNumChildShapes() == 0) return nullptr;
    s = c->getChildShape(childIndex);
  }
  return s ? static_cast<Collider*>(s->getUserPointer()) : nullptr;
}

inline int layerOf(const Collider& c) { return c.gameObject().layer(); }

/// Whether two objects of the world meet (collide or report as a trigger pair).
inline bool meets(const PhysicsWorld& w, const PhysicsTag* a, const PhysicsTag* b) {
  if (!a || !b) return true;
  if (a->body && a->body == b->body) return false;
  if (!w.layersCollide(a->layer, b->layer)) return false;
  if (a->trigger || b->trigger) return a->body || b->body;
  return a->dynamic || b->dynamic;
}

}  // namespace engine::physics_detail
