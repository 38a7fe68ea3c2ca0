#pragma once
// Shuttles a piece up (y), or along the track (z) with `isHorizon`, between its start and start +
// moveDistance while the level is played. The low bound is inclusive, the top one strict.

#include "engine/Component.h"

class MoveObstacles : public engine::Component {
 public:
  float moveDistance = 1.f;
  bool isHorizon = false;

  float topPosition = 0.f;
  float lowPosition = 0.f;
  float addNum = 0.f;

  void start() override;
  void update() override;
};
