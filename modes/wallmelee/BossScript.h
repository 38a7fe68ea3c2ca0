#pragma once
// The boss at the end of the wall course (tag "Boss", with AttackedObject). Smallest form so far: it
// records its pose when it starts, is the scene's one boss, and knows whether it landed on a tower
// flat during the win; ResetGame puts it back. Its knock-back and the end of the win come with the
// fighter's own mode.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Rigidbody;
}
class AttackedObject;

class BossScript : public engine::Component {
 public:
  /// The one boss, set when it starts.
  static BossScript* singleston;

  engine::Vec3 oriPosition{0.f};
  engine::Quat oriRotation{1.f, 0.f, 0.f, 0.f};
  engine::Handle<AttackedObject> attackedObject;
  engine::Handle<engine::Rigidbody> rigi;
  /// Set when it lands on a tower flat during the win.
  bool ifColliceWinFlat = false;

  /// Standing still at its start pose, "Idle" false, not attacked, not landed.
  void ResetGame();
  /// "Idle" := value on its animation controller.
  void SetIdle(bool value);

  void start() override;
  void onDestroy() override;

 private:
  bool started_ = false;
};
