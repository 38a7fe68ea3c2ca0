#pragma once
// Shuttles a piece sideways (x) around its start position while the level is played, between
// start - |moveDistance| and start + |moveDistance|. A negative distance starts it moving left.
// With `isHorizon` the piece moves along z instead, between the same two bounds (taken from x).
// The low bound turns the shuttle when reached (inclusive); the top one only when passed.

#include "core/GameState.h"
#include "engine/Component.h"

class LeftRightObstacles : public engine::Component {
 public:
  float moveDistance = 1.f;
  bool isHorizon = false;

  float topPosition = 0.f;
  float lowPosition = 0.f;
  /// The signed step of the next frame.
  float addNum = 0.f;

  void start() override;
  void update() override;

 protected:
  /// The state in which the shuttle moves.
  virtual bool Moves(GameState state) const { return state == GameState::Play; }
};
