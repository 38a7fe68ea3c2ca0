#pragma once
// The rod-beat fighter. Smallest form so far: its pose when created, its gait on the animation
// parameters ("Run" follows the Play state every frame), its reset to the start of the course and
// its delayed death. The fighter's rod, attacks and win come with the fighter's own mode.
//
// Death: "Die" := true sends the animation into the die state, whose hook calls StartDelayDie(1.4);
// Die() then reports the level lost with score 50, sets Lost and pauses the game clock.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Animator;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

class RodBeatAcard : public engine::Component {
 public:
  /// A computer-played fighter (its win is only celebrated). The scene clears it on the player's.
  bool IfAi = true;
  engine::Handle<engine::ParticleSystem> confettiCelebration;
  engine::Handle<engine::ParticleSystem> bouncyFireworks;
  /// Marker whose local position is the fighter's centre of mass. Setting.
  engine::Handle<engine::GameObject> tf;
  float celeRepeatDelayTime = -99.f;
  /// The pose when created.
  engine::Vec3 oriPosition{0.f};
  engine::Quat oriQuaternion{1.f, 0.f, 0.f, 0.f};
  /// When the next random sideways push is due, seconds of game time.
  float controlTime = 0.f;

  /// The score a lost level reports.
  static constexpr float kLostScore = 50.f;
  /// Seconds between entering the die state and the loss.
  static constexpr float kDieDelay = 1.4f;

  // Gait and pose on the animation parameters.
  void SetRunning();
  void StopRunning();
  void SetWalking();
  void StopWalking();
  void SetDrunk();
  void StopDrunk();
  void SetAttack();
  void SetIfWin(bool ifwin);
  void SetBoolDie();

  /// Back to the start: pose (and standing still), "IfWin" and "Die" false, a pending death
  /// cancelled, the boss's ResetGame.
  void Reset();
  /// Starts DelayDie(delyTime).
  void StartDelayDie(float delyTime);
  /// The timed sequence of a death: waits `delyTime` seconds of game time, then Die().
  engine::Sequence DelayDie(float delyTime);
  /// The loss: the level-finished report (score 50), Lost, the game clock paused, "Die" set.
  void Die();

  engine::Animator* animator() const;

  void awake() override;
  void update() override;

 private:
  void setBool(const char* name, bool value);
  bool getBool(const char* name) const;
  engine::Handle<engine::Animator> animator_;
  engine::Handle<engine::Rigidbody> body_;
};
