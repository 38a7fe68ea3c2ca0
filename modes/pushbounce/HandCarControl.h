#pragma once
// The driver of a car of the scene: every physics step it drives its car with the steering of the
// input axis "Horizontal" and with `v` as both accelerator and foot brake (hand brake 0). `v` starts
// at 0, so the car stands until something (the sphere goal) sets it.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Vehicle;
}

class HandCarControl : public engine::Component {
 public:
  /// The car driven; the Vehicle on the same object when not set. Setting.
  engine::Handle<engine::Vehicle> car;
  /// Throttle and foot brake of every step.
  float v = 0.f;

  void awake() override;
  void fixedUpdate() override;
};
