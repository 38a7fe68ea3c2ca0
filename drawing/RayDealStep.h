#pragma once
// Sits on a racer and switches its gravity back on whenever nothing blocks the way ahead.

#include <cstdint>

#include "engine/Component.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine
class PlayerAcard;
class ThirdPersonUserControl;

class RayDealStep : public engine::Component {
 public:
  /// Layers the ray can hit. Setting.
  uint32_t CollisionLayer = 0;
  float RayDistance = 1.f;
  float HeightOffset = 0.f;
  /// Kept for the scene's settings; not consulted.
  float BouncePower = 10.f;
  float PauseTime = 0.5f;
  float resumeTime = 0.f;

  void start() override;
  void update() override;

 private:
  engine::Rigidbody* body_ = nullptr;
  engine::Animator* animator_ = nullptr;
  PlayerAcard* racer_ = nullptr;
  ThirdPersonUserControl* control_ = nullptr;
};
