#pragma once
// A half of a cut fruit: a body that the runner kicks up and aside when it runs into it.

#include "engine/Component.h"

class HalfFruit : public engine::Component {
 public:
  /// The kick, newtons: up along the runner's up, sideways along its right (one of -1, 0, 1 times).
  static constexpr float kKickUp = 400.f;
  static constexpr float kKickSide = 300.f;

  void onCollisionEnter(const engine::Collision& collision) override;
};
