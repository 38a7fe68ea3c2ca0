#pragma once
// One round on the crystal island, beside the common level flow: a 60 s timer and the crystal count
// on the HUD; every crystal taken (a chime each) wins the level (GameStatusManager::GameWin); a bar's
// touch, a fall below the island or the timer at 0, whichever comes first, loses it once
// (LevelManager::DieDeal, with the progress slider holding the crystals' share). Reset puts the hero,
// the camera rig and both controls back for the next round (the layout is rebuilt by CreateLevel).

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Collider;
class UiText;
}  // namespace engine

namespace PelunControl {
class RockerContralPlayer;
class Skill1Action;
}  // namespace PelunControl

namespace content {

class ArenaRound : public engine::Component {
 public:
  static ArenaRound* singleton;

  engine::Handle<engine::GameObject> hero;
  engine::Handle<engine::GameObject> rig;
  engine::Handle<PelunControl::RockerContralPlayer> stick;
  engine::Handle<PelunControl::Skill1Action> pad;
  engine::Handle<engine::UiText> timerText;
  engine::Handle<engine::UiText> counterText;

  /// Seconds a round lasts.
  float roundSeconds = 60.f;
  /// The hero has fallen off once its feet are this far below the grass.
  float fallDepth = 2.5f;

  float timeLeft() const { return timeLeft_; }
  int crystalsTaken() const { return taken_; }
  int crystalsTotal() const { return total_; }

  /// The hero touched something (its trigger callbacks call this).
  void heroTouched(engine::Collider& other);
  /// Back to the start of a round: hero, rig, stick, pad and cool-down, timer and count.
  void Reset();

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void lose();
  void countCrystals();
  void showHud();

  engine::Vec3 rigRest_{0.f};
  engine::Quat heroRest_{1.f, 0.f, 0.f, 0.f};
  float timeLeft_ = 60.f;
  int taken_ = 0;
  int total_ = 0;
  bool finished_ = false;
  int shownSeconds_ = -1;
  int shownTaken_ = -1, shownTotal_ = -1;
};

/// On the hero: passes its trigger touches to the round.
class HeroSense : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace content
