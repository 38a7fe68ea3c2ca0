#pragma once
// Scene decoration: spins its object about one of its own axes. X turns the negative way round,
// Y and Z the positive way.

#include "common/RotationAxis.h"
#include "engine/Component.h"

class RotateObject : public engine::Component {
 public:
  RotationAxis rotationAxis = RotationAxis::Y;
  /// Degrees per second.
  float rotateSpeed = 30.f;

  void update() override;
};
