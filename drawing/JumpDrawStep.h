#pragma once
// A step that makes a racer entering it jump: at most one jump per second, whoever triggers it.

#include "engine/Component.h"

class JumpDrawStep : public engine::Component {
 public:
  /// Spacing of the jumps it gives, seconds.
  static constexpr float kCoolDown = 1.f;

  bool ifJump = false;
  /// Earliest game time of the next jump it may give.
  float coolTime = -99.f;

  void onTriggerEnter(engine::Collider& other) override;
};
