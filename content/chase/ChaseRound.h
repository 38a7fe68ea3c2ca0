#pragma once
// One level of the crystal chase beside the common level flow: the crystals (3 + level / 4, at most
// 8) at seeded spots, the chasers (one to level 9, two from level 10) hunting only while the level is
// played. Every crystal taken wins the level (GameStatusManager::GameWin); a chaser's reach volume
// touching the hero or a fall off the island loses it once (LevelManager::DieDeal, the progress
// slider holding the crystals' share). Reset, after the level manager's restart, puts the hero and
// the chasers back and lays out new crystals.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Collider;
class UiText;
}  // namespace engine

namespace PelunControl {
class RockerContralPlayer;
}

namespace content {

inline constexpr int kMaxChaseCrystals = 8;
inline constexpr int kMaxChasers = 2;
/// Crystals of a level: 3 + level / 4, at most 8.
int chaseCrystalCount(int level);
/// Chasers of a level: one to level 9, two from 10.
int chaserCount(int level);

class ChaseRound : public engine::Component {
 public:
  static ChaseRound* singleton;

  engine::Handle<engine::GameObject> hero;
  std::vector<engine::Handle<engine::GameObject>> chasers;  // kMaxChasers, built once
  std::vector<engine::Handle<engine::GameObject>> crystals;  // kMaxChaseCrystals, built once
  engine::Handle<PelunControl::RockerContralPlayer> stick;
  engine::Handle<engine::UiText> counterText;

  int crystalsTaken() const { return taken_; }
  int crystalsTotal() const { return total_; }
  bool caught() const { return caught_; }
  bool fell() const { return fell_; }

  /// The hero touched something (its trigger callbacks call this).
  void heroTouched(engine::Collider& other);
  /// Back to the start: hero, chasers, stick, new crystals for the stored level.
  void Reset();
  /// Lays out the crystals and sets how many chasers run for `level`.
  void layOut(int level);

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void lose();
  void holdChasers(bool hunt);
  void showHud();
  int taken_ = 0;
  int total_ = 0;
  int level_ = 0;
  bool finished_ = false;
  bool caught_ = false;
  bool fell_ = false;
  int shownTaken_ = -1, shownTotal_ = -1;
};

/// On the hero: passes its trigger touches to the round.
class ChaseHeroSense : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider& other) override;
};

/// Marks a crystal of the chase.
class ChaseCrystal : public engine::Component {
 public:
  bool taken = false;
};

/// Builds the crystal pool (inactive) under a "Crystals" object.
std::vector<engine::Handle<engine::GameObject>> buildChaseCrystals(engine::Scene& scene);

}  // namespace content
