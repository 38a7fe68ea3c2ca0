#pragma once
// A platform that catches the player: on the first contact with the player's racer it moves itself
// right under the racer (0.2 below its position). Once per level.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}

class CirclePlatformObject : public engine::Component {
 public:
  static constexpr float kBelow = 0.2f;
  /// The player's racer, once it has touched the platform.
  engine::Handle<engine::GameObject> player;
  bool moved = false;
  void onCollisionEnter(const engine::Collision& c) override;
};
