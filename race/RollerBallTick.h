#pragma once
// A rolling ball on the track. The first racer to run into it kicks it ahead; if that racer is not
// the leader, the ball turns into a missile aimed at the leader. Loose bodies tagged "Obstacle" that
// it meets are knocked over. It disappears once it has fallen below -50.

#include "engine/Component.h"

class Missile;

class RollerBallTick : public engine::Component {
 public:
  float forcePower = 600.f;
  bool iftick = false;
  bool action = false;

  static constexpr float kLostHeight = -50.f;
  /// The kick: (0, 400, 0.4 x forcePower); the launch at the leader adds (0, 30, 0.2 x forcePower).
  static constexpr float kKickUp = 400.f, kKickForward = 0.4f;
  static constexpr float kLaunchUp = 30.f, kLaunchForward = 0.2f;

  /// A racer's or an obstacle's body reached the ball (what the trigger volume reports).
  void Touch(engine::GameObject& body);

  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
};
