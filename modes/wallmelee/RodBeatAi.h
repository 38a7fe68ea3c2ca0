#pragma once
// The brain of a friendly runner released by a burst wall (the walls count them,
// Wall::GetAiPlayerNum). Every frame, unless its runner has been knocked out, it follows the fighter
// (or, once the level is passed, the boss): it faces what it follows and, while farther than the
// threshold (0.6 from the fighter, 2 from the boss), runs toward it along the course, faster the
// farther it is (0.8 x distance squared, at most 3 times its pace). Within the threshold it stops.

#include "modes/learned/RunnerLead.h"
#include "engine/Handle.h"
#include "engine/Math.h"

class RodBeatAcard;
class TorchAiAgent;
class TorchRunnerAiPersonControl;
class TorchRunnerAiCharacter;
class BossScript;

class RodBeatAi : public RunnerLead {
 public:
  engine::Handle<RodBeatAcard> playerRodBeatAcard;
  float distancePlayer = 0.f;
  engine::Handle<TorchAiAgent> torchAiAgent;
  engine::Vec3 oriPosition{0.f};
  engine::Handle<TorchRunnerAiPersonControl> torchRunnerAiPersonControl;
  engine::Handle<TorchRunnerAiCharacter> torchRunnerAiCharacter;
  /// Not used.
  engine::Handle<engine::GameObject> target;
  engine::Handle<BossScript> bossScript;

  static constexpr float kFighterThreshold = 0.6f;
  static constexpr float kBossThreshold = 2.f;
  static constexpr float kSpeedPerDistance2 = 0.8f;
  /// The fastest a runner runs, in multiples of its pace.
  static constexpr float kMaxSpeedMultiplier = 3.f;

  /// The fighter's world position (zero without one).
  engine::Vec3 GetPlayerVector3() const override;
  /// The velocity of the fighter's rigid body (zero without one).
  engine::Vec3 GetPlayerSpeedVector3() const override;
  /// Back to where it started.
  void Reset() override;
  /// One frame of following `followed` with `threshold`.
  void Follow(engine::Vec3 followed, float threshold);

  void start() override;
  void update() override;
};
