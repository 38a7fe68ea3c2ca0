#pragma once
// A fan of rays that remembers the first object it sees ahead: every frame, from a little above the
// object, one ray per angle of Angles (the object's forward turned about world up), in order; the
// first that hits sets hitObject, and none leaves it empty.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}

class RayHitObject : public engine::Component {
 public:
  /// Layers the rays test. Setting.
  uint32_t CollisionLayer = 0xFFFFFFFFu;
  /// Ray length, world units. Setting.
  float RayDistance = 1.f;
  /// Height of the ray origin above the object's position. Setting.
  float HeightOffset = 0.f;
  /// Kept for the scene's author; nothing reads them.
  float BouncePower = 10.f;
  float PauseTime = 0.5f;
  /// Ray directions, degrees about world up from the object's forward, tried in order. Setting.
  std::vector<float> Angles;
  /// What the latest frame's fan saw first, or none.
  engine::Handle<engine::GameObject> hitObject;
  /// Hits count only after this game time, seconds.
  float resumeTime = 0.f;

  void update() override;

 private:
  /// Margin round the fan's bounds for the quick look before the rays, world units.
  static constexpr float kBoundsPad = 0.01f;
};
