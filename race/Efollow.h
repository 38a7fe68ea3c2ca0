#pragma once
// Keeps its object at a fixed offset in front of the player's racer (the object named "Player"):
// `distance` ahead along the racer's forward and `height` above it. The letter race hangs its sign
// lantern on one.

#include "engine/Component.h"
#include "engine/Handle.h"

class Efollow : public engine::Component {
 public:
  /// The racer's node, found when it starts.
  engine::Handle<engine::GameObject> target;
  float distance = 10.f;
  float height = 5.f;

  void start() override;
  void lateUpdate() override;
};
