#pragma once
// The leader's crown: spins about its own z axis and is shown or hidden by the ranking.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}

class CrowCircle : public engine::Component {
 public:
  /// Spin, degrees per second.
  float rotateSpeed = 1.f;
  /// The crown's node. Setting.
  engine::Handle<engine::GameObject> crown;

  void SetVisitbleCrown(bool value);
  void update() override;
};
