#pragma once
// The input side of a runner: steering values `h` (sideways, right positive) and `v` (forward
// positive), set by its brain; every physics step they become a move relative to the main camera
// (flattened to the ground), or to the world axes without a camera, handed to the runner's motor with
// the crouch key (C) and a waiting jump (the "Jump" button).
//
// DieAi knocks the runner out: its inputs are held at zero, it is pushed back and destroyed 2 s later.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}
class TorchRunnerAiCharacter;

class TorchRunnerAiPersonControl : public engine::Component {
 public:
  engine::Handle<TorchRunnerAiCharacter> m_Character;
  engine::Handle<engine::GameObject> m_Cam;
  engine::Vec3 m_CamForward{0.f, 0.f, 1.f};
  engine::Vec3 m_Move{0.f};
  bool m_Jump = false;
  float h = 0.f;
  float v = 0.f;
  bool ifDie = false;

  /// The knock-out push (newtons over one step, toward the world's back) and the time to removal.
  static constexpr float kDiePush = 200.f;
  static constexpr float kDieRemoval = 2.f;

  void DieAi();

  void start() override;
  void update() override;
  void fixedUpdate() override;
};
