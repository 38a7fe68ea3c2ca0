#pragma once
// The sword runner: the cube runner with a ring of swords circling it. Panels change the sword count
// (add, multiply, gamble) and rebuild the ring; at a fruit wall the circling swords fly off, one to
// each fruit, and every sword thrown is one sword less. With no swords left after a fruit wall the
// run is lost one second later, unless the level has ended or a panel refilled the ring meanwhile.

#include <vector>

#include "engine/Sequence.h"
#include "modes/collectslice/CubePlayerAcard.h"

namespace engine {
struct Template;
}
class Fruit;

class SwordsPlayerAcard : public CubePlayerAcard {
 public:
  /// One sword; must carry a Sword. Setting.
  const engine::Template* swordObject = nullptr;
  /// The sword count. Setting (the count a run starts with).
  int i_sword_num = 1;
  /// Radius of the ring, world units. Setting.
  float f_radius = 1.5f;
  /// Height of the ring above the character's origin, world units. Setting.
  float f_swordUp = 1.6f;

  /// Seconds from an empty ring at a fruit wall to the loss.
  static constexpr float kDieDelay = 1.f;

  /// count := count + i_Num, then the ring is rebuilt.
  void AdditionSwordNum(int i_Num);
  /// count := count x i_Num, then the ring is rebuilt.
  void MultiplicationSwordNum(int i_Num);
  /// count := count + r, r uniform from i_Num - 11 to i_Num - 1, then the ring is rebuilt.
  void RequestMarkSwordNum(int i_Num);
  /// Destroys every sword in the scene (flying ones too) and builds a ring of `swordsNum` swords; a
  /// ring of one or more ends any pending loss.
  void ResetSword(int swordsNum);
  /// Throws the circling swords at the fruits, one each, in order; the count falls by the swords
  /// thrown. A count of 0 or less afterwards starts the pending loss.
  void FlyToFruits(const std::vector<Fruit*>& fruits);

  /// The pending loss: kDieDelay seconds from now, the run is lost if it is still played and the
  /// count is still 0 or less. At most one is pending; a second call leaves the first.
  void DelayDie(float delyTime);
  /// Drops the pending loss (the level restarts under it).
  void CancelDelayDie();
  /// A loss is pending.
  bool DiePending() const { return pendingDie_ != 0; }

  /// Builds the ring of the starting count (and does not take the follow camera).
  void start() override;
  /// "IfRun" follows the Play state; while playing, a fall loses the run.
  void update() override;

 private:
  engine::SequenceId pendingDie_ = 0;
};
