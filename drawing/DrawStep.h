#pragma once
// A drawn step (the player's or an opponent's). It measures its height once, removes itself after its
// lifetime, tells a racer touching it from below and behind where its top is, and, when its collider
// is a trigger volume, lifts a racer inside it up onto its top.

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Mesh;
}

class DrawStep : public engine::Component {
 public:
  /// Lifetime: the step destroys itself this long after it starts, seconds. Setting.
  float destroyDelayTime = 0.5f;
  /// The step's own mesh, taken when it is created.
  std::shared_ptr<const engine::Mesh> objMeshFilter;
  /// The mesh's bounding-box size.
  engine::Vec3 sizeSolidBall{0.f};
  /// Rate of the lift inside the trigger volume, per second. Setting.
  float StairSpeed = 5.f;
  /// Step height: the mesh's box height times the object's local z scale.
  float obgHeight = 0.f;

  /// True for a racer the step may report to or lift: below its middle plus half its height and
  /// behind it (both strict).
  bool IsBelowAndBehind(engine::Vec3 racer) const;

  void awake() override;
  void start() override;
  void onCollisionStay(const engine::Collision& c) override;
  void onTriggerStay(engine::Collider& other) override;
};
