#pragma once
// The worm's head. It records where it stood when created, so that a new attempt puts it back there.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Rigidbody;
}

class SnakeHeadSegment : public engine::Component {
 public:
  engine::Vec3 initPosition{0.f};
  engine::Quat initQuaternion{1.f, 0.f, 0.f, 0.f};
  /// The head's body.
  engine::Handle<engine::Rigidbody> rgb;

  /// Back to the start pose, a dynamic body again, falling under gravity, at rest.
  void ResetLevel();

  void awake() override;
};
