#pragma once
// A racer of the drawing race: the player's runner (tag "Player") or a computer opponent ("AiPlayer").
//
// The motor (ThirdPersonCharacter) runs it straight ahead in Play; this component adds what makes
// it part of the race: its start place and reset, the loss checks (falling off, leaving the track
// sideways, a knock-back), the step jump onto drawn steps, the bag-paid jumps of the opponents, the
// rank label, the win celebration and the reaction to swipes in the swipe-the-letter races.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Rigidbody;
class TextLabel;
class Transform;
struct Collision;
}  // namespace engine
class BagManager;
class IInput;
class ThirdPersonCharacter;
class TouchControl;
class DrawStep;

class PlayerAcard : public engine::Component {
 public:
  /// Falling faster than this (world units per second, downward)...
  static constexpr float kFallSpeed = -15.f;
  /// ...below this height loses the level.
  static constexpr float kFallHeight = -2.f;
  /// Half the track width per screen pixel of width: 2.592 on each side of x = 0 at 1080 pixels.
  static constexpr float kTrackHalfWidthPerPixel = 0.0024f;
  /// The knock-back: an instant velocity change, world axes.
  static constexpr float kBounceRight = 8.f, kBounceUp = 4.f;
  /// A thrown-back player loses this long after the knock-back, seconds.
  static constexpr float kBounceLossDelay = 0.5f;
  /// Spacing of celebrations, and the fireworks' delay after the victory cue, seconds.
  static constexpr float kCelebrationGap = 1.5f;
  /// Swipes do not count this long after a reset, seconds.
  static constexpr float kResetSwipeLock = 0.5f;
  /// A stuck racer is pushed free after this long, with this force along forward + up.
  static constexpr float kStickTime = 0.5f, kStickPush = 130.f;
  /// The podium crowd walks to the broken glass moved this far along -z.
  static constexpr float kBreakGlassBack = 16.f;

  engine::Rigidbody* rgb = nullptr;
  engine::Animator* ani = nullptr;
  /// Confetti of the win celebration. Setting.
  engine::Handle<engine::ParticleSystem> confettiCelebration;
  /// Fireworks of the win celebration; carries a ParticleRandomPosition. Setting.
  engine::Handle<engine::ParticleSystem> bouncyFireworks;
  /// The latest persisting contact is with a body tagged "Stair".
  bool isOnStair = false;
  float stickTime = 0.f;
  /// Tops of the drawn steps that touched the racer in the current physics step.
  std::vector<engine::Vec3> colliderStairPositionList;
  /// The racer's lane along x, used at start and reset. Setting.
  float originalX = 0.f;
  /// Rank, 0 for the leader; -1 unranked. Written by the ranking.
  int32_t playerOrder = -1;
  /// Shows the rank. Setting (required).
  engine::Handle<engine::TextLabel> orderText;
  /// Every input component on the racer's object.
  std::vector<IInput*> m_Inputs;
  ThirdPersonCharacter* thirdPersonCharacter = nullptr;
  /// The bullet bag among the racer's descendants.
  engine::Handle<BagManager> bagManager;
  float celeRepeatDelayTime = -99.f;
  /// The racer's parent when it was created.
  engine::Handle<engine::GameObject> oriParent;
  /// Thrown back in this run.
  bool ifBounce = false;
  TouchControl* touchControl = nullptr;
  /// Where the podium's crowd walks to.
  engine::Vec3 BreakGlassPosition{0.f};

  /// Play or DirectPlay.
  bool IfPlay() const;
  /// The motor's grounded flag (animation bool "OnGround").
  bool IfGround() const;
  void addColliderStair(engine::Vec3 point) { colliderStairPositionList.push_back(point); }
  /// The knock-back by an obstacle; the player loses 0.5 s later if still playing.
  void PlayerBounceForce();
  /// A bag-paid jump when the bag holds a bullet.
  void BulletsJump();
  /// Spends one bullet and step-jumps.
  void PlayJump();
  /// Back to the start of a level.
  void Reset();
  void SetIfWin(bool value);
  /// The player's loss (only for the racer tagged "Player", only in Play or DirectPlay).
  void CheckAndDie(engine::GameObject* obj);
  void PlayConfettiCelebration();
  void StopConfettiCelebration();
  void SetIsKinematic(bool value);

  // For the scene's animation events and controls.
  void WinPassDeal();
  void Shooting();
  void ShootBullet();
  void RunOnStair();
  void dealStick();

  /// The step with the largest z among all drawn steps whose z is above 0 (ties keep the first).
  static DrawStep* GetTheFrontSteps(engine::Scene& scene);
  /// The lowest point of the list; (0, 0, 0) when it is empty.
  static engine::Vec3 GetLowStairPosition(const std::vector<engine::Vec3>& points);

  // Scene hooks.
  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void lateUpdate() override;
  void onCollisionEnter(const engine::Collision& c) override;
  void onCollisionStay(const engine::Collision& c) override;

 private:
  void IfTapToPlay();
  void PlayTouchDeal();
  void DieDeal();
  void placeAt(engine::Vec3 p);

  // The knock-backs' delayed losses still pending: each knock-back starts its own, so the first
  // ends the level 0.5 s after it and a later one never postpones that.
  std::vector<engine::SequenceId> bounceLosses_;
};
