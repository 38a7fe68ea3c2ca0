#pragma once
// A turtle walking across the track between two walls: it starts walking when the scene starts and
// turns round each time it meets a wall, at most once per 0.8 s.

#include "engine/Component.h"

class TurtleMove : public engine::Component {
 public:
  static constexpr float kTurnGap = 0.8f;
  /// Earliest time of the next turn.
  float delatTIme = 0.f;

  /// Turns the turtle round (yaw 0 <-> 180) if the gate allows it; true when it turned.
  bool TurnAtWall();

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
};
