#pragma once
// What a contact callback learns about the other side of a contact.

#include <vector>

#include "engine/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// One touching point of a contact, in world space.
struct ContactPoint {
  Vec3 point{0.f};
  /// Unit normal pointing from the other collider towards the receiving one.
  Vec3 normal{0.f, 1.f, 0.f};
  /// Signed gap (negative while the colliders overlap).
  float separation = 0.f;
  /// The receiving side's collider and the other side's.
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

/// The other side of a contact, as the receiving component sees it. Valid only during the callback.
struct Collision {
  /// The other collider and its object (the collider's own object, which may sit below its body).
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  /// The other collider's body, or null for a static collider.
  Rigidbody* rigidbody = nullptr;
  /// The touching points of this step (empty in onCollisionExit).
  std::vector<ContactPoint> contacts;
  /// Velocity of the other side minus the receiver's, at the start of the step.
  Vec3 relativeVelocity{0.f};
};

}  // namespace engine
