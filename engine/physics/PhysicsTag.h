#pragma once
// What the user pointer of every Bullet object of the world points at (internal to the physics layer).

namespace engine {

class Collider;
class Rigidbody;

struct PhysicsTag {
  /// The collider of an object of its own (static volume or trigger); null for a body's object.
  Collider* collider = nullptr;
  /// The body it moves with, if any.
  Rigidbody* body = nullptr;
  int layer = 0;
  bool trigger = false;
  bool dynamic = false;  // belongs to a non-kinematic body
  /// A body whose shape is one collider's volume: that collider (saves a lookup per contact).
  Collider* solo = nullptr;
};

}  // namespace engine
