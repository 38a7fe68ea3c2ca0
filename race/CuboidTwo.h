#pragma once
// A trap block: the first time the player's racer stands on it during play it sends `polyBoll`
// rolling down the track toward the racers (a force along z, against the race by default). Once per
// level: the flag holds until the piece is rebuilt.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Rigidbody;
}

class CuboidTwo : public engine::Component {
 public:
  engine::Handle<engine::Rigidbody> polyBoll;
  float forcePower = -300.f;
  bool ifMove = false;
  void onCollisionStay(const engine::Collision& c) override;
};
