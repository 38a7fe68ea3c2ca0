#pragma once
// A learned runner's input side: the steering values h (sideways, right positive) and v (forward
// positive) that its agent, its scripted lead and the chasers write, turned each physics step into
// a move in world axes (v along +z, h along +x, whatever the camera looks at). It reads no keys:
// jumps and crouches come only from code (RequestJump, crouch). A knocked-out runner (DieAi) holds
// still, is thrown back and goes 2 s later.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}
class TorchRunnerAiCharacter;

class TorchRunnerAiPersonControl : public engine::Component {
 public:
  /// The knock-out push along the world's back direction, newtons (continuous force).
  static constexpr float kDiePush = 200.f;
  /// Seconds from a knock-out until the runner is removed.
  static constexpr float kDieRemoveDelay = 2.f;

  TorchRunnerAiCharacter* m_Character = nullptr;
  /// The main camera, or none; steering does not follow it.
  engine::Handle<engine::GameObject> m_Cam;
  /// The ground-plane forward steering uses: always the world's.
  engine::Vec3 m_CamForward{0.f, 0.f, 1.f};
  /// The last move asked of the motor.
  engine::Vec3 m_Move{0.f};
  /// A jump request waiting for the next physics step.
  bool m_Jump = false;
  float h = 0.f;
  float v = 0.f;
  bool ifDie = false;
  /// Crouch while set (code only).
  bool crouch = false;

  /// Asks for a jump at the next physics step.
  void RequestJump() { m_Jump = true; }
  /// Knocks the runner out (once; later calls change nothing).
  void DieAi();

  void start() override;
  void fixedUpdate() override;
};
