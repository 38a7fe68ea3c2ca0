#pragma once
// The fighter's attack sensor: a fan of rays in front of it, cast every frame in `Angles` order. The
// first ray that finds a monster or the boss not yet attacked, or a wall that has not burst, sets
// "JumpAttack" on the fighter's animation controller and ends the fan for the frame. A wall is not
// marked when seen: an attack that missed it (steered away, or over before contact) is started again
// when the wall comes into reach again; the mark is set when an attack lands (RodBeatAcard).

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

class RayTambloPlayer : public engine::Component {
 public:
  /// Layers the rays can hit. Setting.
  uint32_t CollisionLayer = 0xFFFFFFFFu;
  float RayDistance = 1.f;
  /// Height of the rays' origin above the fighter's position.
  float HeightOffset = 0.f;
  /// Not used.
  float BouncePower = 10.f;
  /// Not used.
  float PauseTime = 0.5f;
  /// The fan, degrees about the world up axis from the fighter's forward.
  std::vector<float> Angles;
  /// The object hit by the current ray (none after a miss).
  engine::Handle<engine::GameObject> hitObject;
  /// Nothing sets it: the sensor is always active.
  float resumeTime = 0.f;

  /// zerothDirection rotated by `degrees` about `axis`.
  static engine::Vec3 GetDirectionFromAngle(float degrees, engine::Vec3 axis, engine::Vec3 zerothDirection);
  /// The object's position raised by HeightOffset.
  engine::Vec3 GetOriginHight() const;

  void update() override;

 private:
  /// Margin round the fan's bounds for the quick look before the rays, world units.
  static constexpr float kBoundsPad = 0.01f;
};
