#pragma once
// Scene decoration: turns its object about its own axes by `eulerAngles` x `speed` degrees per second.

#include "engine/Component.h"
#include "engine/Math.h"

class Rotate : public engine::Component {
 public:
  float speed = 1.f;
  /// Rates in degrees per second per axis, scaled by `speed`.
  engine::Vec3 eulerAngles{0.f};

  void update() override;
};
