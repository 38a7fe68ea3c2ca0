#pragma once
// A protective block of the course: a monster or a wall cube that bumps into it is batted up and
// aside (along the block's up and right axes). Anything else, the fighter included, is left alone.

#include "engine/Component.h"

class ProtectieBlock : public engine::Component {
 public:
  /// Each of the two pushes of a contact: this x (up + right), units/s^2 over one physics step.
  static constexpr float kBatPush = 200.f;

  void onCollisionEnter(const engine::Collision& other) override;
};
