#pragma once
// A barrier wall's sensor, one per cube level of the wall. While the level is played it casts up to
// three rays each frame backwards along its forward axis (from 5, 2 and -5 times HeightOffset above
// itself; the first that hits decides): a hit on the character loses the run, a hit on a column cube
// not yet knocked off knocks it off.

#include <cstdint>

#include "engine/Component.h"

namespace engine {
struct RaycastHit;
}

class RayCubeWall : public engine::Component {
 public:
  /// Layers the rays see. Setting.
  uint32_t CollisionLayer = 0xFFFFFFFFu;
  /// Length of each ray. Setting.
  float RayDistance = 1.f;
  /// Spacing of the three rays. Setting.
  float HeightOffset = 0.f;

  /// Reacts to one ray hit.
  void dealRay(const engine::RaycastHit& hit);

  void update() override;
};
