#pragma once
// Spins a coin's visible part about its own downward axis.

#include "engine/Component.h"

class CoinRotate : public engine::Component {
 public:
  /// Degrees per second.
  static constexpr float kSpeed = 160.f;
  void update() override;
};
