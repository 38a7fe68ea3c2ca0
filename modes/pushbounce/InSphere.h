#pragma once
// The hollow glass sphere goal: the first contact of the ball (tagged "Player") while the level is
// played opens it (its own mesh collider and the three colliders given go), plays its effect, wins
// the level at once, and 2 s later starts the scene's car (HandCarControl.v = 0.5).

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Collider;
class MeshCollider;
class ParticleSystem;
}  // namespace engine

class InSphere : public engine::Component {
 public:
  /// Colliders that go with the sphere's own. Settings.
  engine::Handle<engine::Collider> meshColliderOut;
  engine::Handle<engine::Collider> boxCollider;
  engine::Handle<engine::Collider> boxColliderUpPlane;
  /// Played when opened. Setting.
  engine::Handle<engine::ParticleSystem> particleSystem;
  /// The object's own mesh collider, looked up at start.
  engine::Handle<engine::MeshCollider> meshCollider;
  /// The sphere has been reached (it wins only once).
  bool ifOpen = false;

  /// Seconds from the win to the car's start, and the throttle it gets.
  static constexpr float kCarDelay = 2.f;
  static constexpr float kCarThrottle = 0.5f;

  void start() override;
  void onCollisionEnter(const engine::Collision& collision) override;
};
