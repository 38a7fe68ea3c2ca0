#pragma once
// A computer opponent's eyes: every frame a fan of physics rays from a little above the racer looks
// ahead for obstacles. The reach of the rays is drawn at random once a second: 1 to 4 units on the
// first three levels, 1 to 3 from level 4 on.

#include <cstdint>
#include <vector>

#include "engine/Component.h"

class AiRayObstacle : public engine::Component {
 public:
  /// Layers the rays test. Setting.
  uint32_t CollisionLayer = 0xFFFFFFFFu;
  /// Current reach of the rays, world units.
  float RayDistance = 1.f;
  /// Height of the ray origin above the racer's position. Setting.
  float HeightOffset = 0.3f;
  /// Ray directions: the racer's forward turned by each angle (degrees) about world up, in order.
  std::vector<float> Angles;
  /// Editor drawing only.
  bool DrawGizmos = false;
  /// Time of the next draw of RayDistance.
  float randomTime = -99.f;
  /// Interval between draws of RayDistance, seconds.
  float randowDistanceTime = 1.f;

  /// From this level on the reach is drawn from the shorter range.
  static constexpr int kShortReachLevel = 4;

  /// An obstacle was sensed in this frame.
  bool DistanceFlagOnce() const { return distanceFlagOnce_; }

  void update() override;

 private:
  bool distanceFlagOnce_ = false;
};
