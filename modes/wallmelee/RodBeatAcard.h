#pragma once
// The rod-beat fighter. It runs down the wall course by itself (the walking and jump-attack state
// hooks move it), carrying its rod (LongWeapon) among its descendants; its attack sensor
// (RayTambloPlayer) starts jump attacks, and this component lands them when a contact comes during
// one:
//   - a monster or the boss not yet attacked: with an empty rod the fighter dies; otherwise the
//     target is knocked along the world forward axis by k x level x 1.4 (k from 30 to 35; the boss
//     gets 0.7 of that, the fighter hops, the game state becomes Win and the boss goes limp), the rod
//     spends 6 and the target is marked attacked;
//   - a wall that has not burst: with a rod level it bursts and the rod spends 10 (never below 0);
//     with an empty rod the fighter dies. The wall is marked attacked when the attack lands.
// A contact that began before the attack started lands as soon as the attack is on.
//
// Death: "Die" := true sends the animation into the die state, whose hook calls StartDelayDie(1.4);
// Die() then, only while the level is played, reports the level lost with score 50, sets Lost and
// pauses the game clock: one loss report per level, and a death never undoes a win.
//
// Win: the boss calls WinPassDeal on every fighter once it has come to rest: the player's fighter
// (IfAi cleared) shows the win screen, passes to WinPass and raises the stored level; a
// computer-played one only celebrates (at most once every 1.5 s).

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Sequence.h"
#include "modes/blockstack/PlayerPub.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Rigidbody;
struct Collision;
}  // namespace engine
class LongWeapon;

class RodBeatAcard : public PlayerPub {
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
  /// Rod levels a landed attack spends: a monster or the boss, a wall.
  static constexpr int kTargetCost = 6;
  static constexpr int kWallCost = 10;
  /// The knock: k x level x this (newtons over one step), k drawn from 30 ... 35.
  static constexpr float kKnockPerLevel = 1.4f;
  static constexpr int kKnockMin = 30, kKnockMax = 35;
  /// The boss's share of the knock.
  static constexpr float kBossShare = 0.7f;
  /// The fighter's hop when it hits the boss (newtons over one step, up).
  static constexpr float kWinHop = 60.f;
  /// The random sideways push: k x this, k from -100 ... 99, one a second.
  static constexpr float kAutoPush = 20.f;
  /// Seconds between two celebrations, and from the celebration to the fireworks sound.
  static constexpr float kCelebrationGap = 1.5f;
  static constexpr float kFireWorksDelay = 1.5f;

  // Pose on the animation parameters (the gait is PlayerPub's).
  void SetAttack();
  void SetIfWin(bool ifwin);
  void SetBoolDie();

  /// When the game clock has reached controlTime: AddAutoControl.
  void AutoControl(engine::Rigidbody* playerRgb);
  /// Pushes the body along the world right axis by k x 20, k from -100 ... 99; next push in 1 s.
  void AddAutoControl(engine::Rigidbody* playerRgb);

  void PlayConfettiCelebration();
  void StopConfettiCelebration();
  /// Waits `time` seconds, then plays the fireworks sound.
  void PlayFireWorks(float time);

  /// Back to the start: rod at its starting level, pose, standing still, "IfWin" and "Die" false,
  /// the celebration stopped, a pending death cancelled, the boss's ResetGame.
  void Reset();
  /// Ends the learning episode of every learned agent below the course builder above the fighter.
  void AiReset();
  /// AiWinPass when IfAi, else PlayerWinPass.
  void WinPassDeal();
  void AiWinPass();
  void PlayerWinPass();
  /// Starts DelayDie(delyTime).
  void StartDelayDie(float delyTime);
  /// The timed sequence of a death: waits `delyTime` seconds of game time, then Die().
  engine::Sequence DelayDie(float delyTime);
  /// The loss, only while the level is played: the level-finished report (score 50), Lost, the
  /// game clock paused, "Die" set.
  void Die();

  /// The rod among the fighter's descendants, or null.
  LongWeapon* Rod() const;
  engine::Animator* animator() const { return GetAnimator(); }

  void awake() override;
  void update() override;
  void onCollisionEnter(const engine::Collision& other) override;
  void onCollisionStay(const engine::Collision& other) override;

 private:
  void land(const engine::Collision& other);
  engine::SequenceId fireWorks_ = 0;
  engine::SequenceId death_ = 0;
};
