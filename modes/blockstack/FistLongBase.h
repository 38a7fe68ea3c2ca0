#pragma once
// Sits on a field's starting base block (the front of the empty line). It records the block's place and
// turn when created and puts the block back there, as the Base, at each level set-up: with no rush
// built up, no glow and no automatic turn pending.

#include "engine/Component.h"
#include "engine/Math.h"

class FistLongBase : public engine::Component {
 public:
  /// The block's world position when created.
  engine::Vec3 originPosition{0.f};
  /// The block's Euler angles when created.
  engine::Vec3 originEuler{0.f};

  void ResetLevel();

  void awake() override;
};
