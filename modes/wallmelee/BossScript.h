#pragma once
// The boss at the end of the wall course (tag "Boss", with AttackedObject). It records its pose when
// it starts and is the scene's one boss. Its parent faces the fighter, so the fighter's world-forward
// knock sends it back along its parent's forward axis, onto the multiplier tower.
//
// The end of the win (every frame, after all per-frame work, only in Win): once the knocked boss has
// been seen moving forward faster than 0.1 since the hit (the knock is a force applied at the next
// physics step, so the hit frame itself still reads 0), and its forward speed has fallen back to 0.1
// or less, it has come to rest, wherever that is, and every fighter of the scene gets WinPassDeal. A
// knock that does not move it at all counts as moved once a second has passed; a boss that fell off
// the tower's end counts as resting once it is 5 below the course.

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

  /// Forward speed below which the knocked boss rests, and that shows it has been knocked, units/s.
  static constexpr float kRestSpeed = 0.1f;
  /// A knock that has not moved the boss counts as moved after this long, seconds of game time.
  static constexpr float kStuckTime = 1.f;
  /// A knocked boss this far below the course has fallen off the tower, and counts as resting.
  static constexpr float kFallenHeight = -5.f;

  /// Standing still at its start pose, "Idle" false, not attacked, not landed, no knock pending.
  void ResetGame();
  /// "Idle" := value on its animation controller.
  void SetIdle(bool value);
  /// The fighter's attack landed on it: the rest test begins once it has moved.
  void Knocked();
  /// It has been knocked and seen moving since.
  bool HasFlown() const { return flown_; }
  /// Its local position along its parent's forward axis (below -0.5: knocked back).
  float LocalForward() const;

  void start() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  bool started_ = false;
  bool knocked_ = false;
  bool flown_ = false;
  float knockedAt_ = 0.f;
};
