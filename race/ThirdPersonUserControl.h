#pragma once
// Decides the racer's move every physics step: straight ahead in Play, backwards (with a jump) while
// the bounce sensor throws it back, nothing in any other state or once the racer celebrates a win.

#include "engine/Component.h"
#include "engine/Math.h"

class ThirdPersonCharacter;
class PlayerBounce;

class ThirdPersonUserControl : public engine::Component {
 public:
  ThirdPersonCharacter* m_Character = nullptr;
  /// The move of the current physics step.
  engine::Vec3 m_Move{0.f};
  bool m_Jump = false;
  /// The bounce sensor on the same object (required by the racers).
  PlayerBounce* playerBounce = nullptr;

  /// A step jump of the racer.
  void StepJump();
  /// The jump pad's long jump: clears the player's drawn steps first.
  void ForceBounceJump();
  void AddFoceAdjustCheckDistane();

  void awake() override;
  void start() override;
  void fixedUpdate() override;
};
