#pragma once
// Holds a club to a hand by a physics joint: when created, the club is moved to the pose of the body
// it hangs on, then its configurable joint (on the club's object) is connected to that body.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Rigidbody;
}

class BaseBallWeapon : public engine::Component {
 public:
  /// The body the club hangs on. Setting.
  engine::Handle<engine::Rigidbody> startPositionRigidbody;

  /// Moves the club to its hold and connects the joint (run when created; again after the hold is set).
  void Hold();

  void awake() override;
};
