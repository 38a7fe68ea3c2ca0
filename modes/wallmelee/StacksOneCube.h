#pragma once
// One cube of a stack pile. When a character with a rod (LongWeapon) enters its trigger volume, the
// whole pile is collected: every cube flies to the rod, closing in faster every frame, and each that
// arrives (within 0.1) adds one rod level, lights the rod's effect and is removed.
//
// The character is looked for from the entering collider's object up to its body's object, so a
// collider that sits below the character's body (a limb, the rod) collects too.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

class StacksOneCube : public engine::Component {
 public:
  /// Approach factor; grows by 0.7 every frame of flight.
  float flyToFlatSpeedAdjust = 1.f;
  /// The rod the cube flies to.
  engine::Handle<engine::GameObject> targetFlat;
  bool ifFlyToFlat = false;

  static constexpr float kSpeedAdjustPerFrame = 0.7f;
  static constexpr float kArrival = 0.1f;

  /// Starts `stacksOneCube` flying to `target`.
  static void FlyToWeapon(StacksOneCube& stacksOneCube, engine::GameObject* target);
  /// The two points are at most `distance` apart.
  static bool IfTooClose(engine::Vec3 myPosition, engine::Vec3 TargetPosition, float distance);

  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
};
