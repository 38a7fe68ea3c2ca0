#pragma once
// The many-ball form of CuboidTwo: the first time the player's racer touches it during play, every
// body of `polyBolls` is pushed along z. Once per level.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Rigidbody;
}

class StartMoveObject : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Rigidbody>> polyBolls;
  float forcePower = -300.f;
  bool ifMove = false;
  void onCollisionStay(const engine::Collision& c) override;
};
