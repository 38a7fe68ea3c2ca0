#pragma once
// A jump pad: a racer entering its trigger volume makes the long bounce jump, at most one jump per
// 0.2 s from one pad, whoever triggers it.

#include "engine/Component.h"

class JumpBounce : public engine::Component {
 public:
  static constexpr float kCoolDown = 0.2f;
  float coolTime = -99.f;
  void onTriggerEnter(engine::Collider& other) override;
};
