#pragma once
// Glass and other props that break. Breaking swaps the intact look (the child named "object") for a
// copy of the `fragments` template, whose pieces (the children of its child "fragments", each with a
// rigid body and a collider) burst apart, lose their colliders after `waitForRemoveCollider` and are
// gone with the object after `waitForDestroy`. Breaking a tower flat's glass releases the coin inside
// it; breaking the last flat's glass showers the coin package and, 0.9 s later, starts the WinDance.
//
// The object has its own collider and rigid body (removed at the break) and may carry a sound source,
// played at the break. Its timed sequences end when it is destroyed.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Template.h"

namespace engine {
class GameObject;
}

class BreakableObject : public engine::Component {
 public:
  /// The broken version; its child "fragments" holds the pieces. Setting.
  const engine::Template* fragments = nullptr;
  /// Seconds until the fragments' colliders switch off (never if 0 or less).
  float waitForRemoveCollider = 1.f;
  /// Seconds until the fragments turn kinematic (never if 0 or less, or equal to waitForDestroy).
  float waitForRemoveRigid = 10.f;
  /// Seconds until the fragments and the object are destroyed (0 or less: the object goes after 1 s
  /// and the fragments stay).
  float waitForDestroy = 2.f;
  /// Bound of the random burst force and torque per axis.
  float explosiveForce = 350.f;
  /// Played at the break if set. Setting.
  const engine::Template* breakParticles = nullptr;
  /// A click on the object breaks it. Setting.
  bool mouseClickDestroy = false;
  /// The fragments made at the break.
  engine::Handle<engine::GameObject> fragmentd;
  bool broken = false;
  /// The coin the break releases. Setting.
  engine::Handle<engine::GameObject> coinTransfor;
  /// The coin package of the last flat. Setting.
  engine::Handle<engine::GameObject> lastCoinPackageTransfor;

  /// The WinDance follows the last flat's break after this long.
  static constexpr float kWinDanceDelay = 0.9f;
  /// Without a destroy wait the object itself goes after this long.
  static constexpr float kBareDestroyDelay = 1.f;
  static constexpr const char* kObjectName = "object";
  static constexpr const char* kFragmentsName = "fragments";

  /// Breaks the object once: `broken` is true when it returns.
  void triggerBreak();
  bool getBroken() const { return broken; }
  /// Releases the coin, or for the last flat the coin shower and the dance.
  void getCoin();

  // Timed sequences of the break.
  void breakObject();
  void removeColliders();
  void removeRigids();
  void WindanceDelay(float delyTime);

  void onMouseClick() override;

 private:
  /// The fragment pieces: direct children of fragmentd's child "fragments".
  template <class F>
  void forEachPiece(F&& f);
};
