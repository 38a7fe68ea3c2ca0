#pragma once
// A turntable: turns about its own vertical axis at a steady 30 degrees per second, in every state.

#include "engine/Component.h"

class LevleTurnAround : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 30.f;
  void update() override;
};
