#pragma once
// The cube runner's gesture controller. Every physics step, after polling the finger, it runs the
// character (the child "CuteCollectPlayer" of `Player`) and its column cubes forward while the level
// is played, and steers them sideways by the finger's horizontal movement. The character keeps at
// least 1.6 from either side wall: a drag towards a wall it is already that close to puts it at
// exactly 1.6 and moves nothing else, and a drag never carries it (or its cubes) closer than that.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "input/InputPub.h"

namespace engine {
class GameObject;
}

class CubeCollectControl : public InputPub {
 public:
  /// The last created controller.
  static CubeCollectControl* singleton;
  /// Speed factor of running (x 30) and steering (x 10 per pixel), per second.
  static float SlideSpeed;

  /// Holds the character (child "CuteCollectPlayer") and its column cubes. Setting.
  engine::Handle<engine::GameObject> Player;
  /// Copied into `ifTapGame` when created: a tap in WaitPlay starts the level. Setting.
  bool TapGame = true;

  /// The largest finger movement of one step that steers, pixels.
  static constexpr float kMaxMouchDistance = 100.f;

  /// The forward run and the steering of one physics step.
  void ControlPlayer();
  /// Moves `t` along its own forward axis by SlideSpeed x 30 x the step time.
  static void PlayerRun(engine::GameObject& t);
  /// With `ifMove`, moves `t` along its right by this step's sideways move.
  void PeopleControl(engine::GameObject& t, bool ifMove);
  /// The finger's horizontal movement of the latest step, clamped to -100 ... 100 pixels.
  float GetMouchDistance() const;
  /// Sets the local position of `t` to zero.
  static void SetLocalPositionZero(engine::GameObject& t);

  void awake() override;
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  /// This step's sideways move in world units, bounded by the side-wall margin.
  float sideStep_ = 0.f;
};
