#pragma once
// The crystal chase's stage, shared by the played level and the trainer: a raised square island of
// 16 x 16 units with open edges over water, the hero (tag "Player", a rod-beat fighter without rod or
// course, walked by the stick's mover or, in training, by a scripted evader) and up to two red
// chasers, each a learned runner (agent, person control, motor, reach volume) led by a ChaseLead.
//
// The hero is moved by velocity: HeroPace turns each physics step's scripted move into the body's
// velocity, so the chasers see the hero's walk in its body.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "modes/learned/RunnerLead.h"
#include "modes/learned/TorchAiAgent.h"

namespace engine {
class Scene;
class Template;
class Policy;
}  // namespace engine

namespace content {

/// Half the island's side: it spans -8..8 in x and z, its top at y = 0.
inline constexpr float kChaseHalf = 8.f;
/// The hero's walking speed at level 1 (the stick's mover), units per second; it rises with the level.
inline constexpr float kChaseHeroSpeed = 3.f;
/// The hero's walking speed at `level`: 3 at level 1, 0.03 more each level, at most 3.6.
float chaseHeroSpeed(int level);
/// A chaser's run at speed multiplier 1 (its run clip's root motion), units per second.
inline constexpr float kChaserPace = 0.8f;
/// Water far below the island.
inline constexpr float kChaseWater = -12.f;
/// The hero has fallen once its feet are this far below the grass.
inline constexpr float kChaseFallDepth = 2.5f;
/// Where the hero and the chasers start in play (the chasers on the far side).
inline constexpr engine::Vec3 kChaseHeroStart{0.f, 0.f, -5.f};
engine::Vec3 chaserStart(int index, int count);

/// What leads a chaser: the hero it hunts (its fighter) with its following of the hero turned off
/// (it would overwrite the chaser's steering and multiplier every frame). Standing in for the
/// rod-beat runner's brain on this stage.
class ChaseLead : public RunnerLead {
 public:
  /// The fighter (the hero). Set by the scene.
  engine::Handle<engine::GameObject> fighter;
  /// Per-frame following of the fighter: off on this stage.
  bool follow = false;
  /// Called by Reset in training to lay out the next episode.
  std::function<void()> onReset;

  engine::Vec3 GetPlayerVector3() const override;
  engine::Vec3 GetPlayerSpeedVector3() const override;
  void Reset() override;
};

/// The ways a chaser may choose its actions when no trained policy drives it.
enum class ChaseBrain { Fallback, Scripted, Random };

/// A chaser's agent: the learned runner's, with the trainer's baselines as other fallbacks.
class ChaserAgent : public TorchAiAgent {
 public:
  ChaseBrain brain = ChaseBrain::Fallback;
  /// The random baseline's generator (seeded by the trainer).
  engine::Random dice{1};
  void heuristic(std::span<int> actions) override;
};

/// On the hero: each physics step runs the hero's mover (which places the hero) and turns the place
/// it chose into the body's velocity instead, so the physics step carries the body there.
class HeroPace : public engine::Component {
 public:
  /// The mover of this step (the stick's, or the training stage's evader).
  std::function<void()> move;
  void fixedUpdate() override;
};

/// The training stage's hero: seeded waypoints at the level-1 hero speed, 1 unit clear of the edges,
/// turning away from a chaser within 3 units.
class ScriptedEvader : public engine::Component {
 public:
  static constexpr float kEdgeClear = 1.f;
  static constexpr float kFleeWithin = 3.f;
  float speed = kChaseHeroSpeed;
  engine::Random dice{1};
  std::vector<engine::Handle<engine::GameObject>> chasers;
  /// The move of the latest step (tests).
  engine::Vec3 lastMove{0.f};
  void pickWaypoint();
  /// One physics step of the walk (HeroPace calls it).
  void Step();

 private:
  engine::Vec3 waypoint_{0.f};
  bool have_ = false;
};

/// The island (grass top with a collider, rock below, water).
void buildChaseIsland(engine::Scene& scene);
/// The hero: figure, body, RodBeatAcard (IfAi cleared), HeroPace. The mover is added by the caller.
engine::GameObject* buildChaseHero(engine::Scene& scene, engine::Vec3 at);
/// A red chaser hunting `hero`, at `at` facing -z.
engine::GameObject* buildChaser(engine::Scene& scene, engine::GameObject& hero, engine::Vec3 at, const char* name);

/// The chaser's observation input mapping from the stage's size (offset 0, scale 1/8 for positions,
/// 1/4 for velocities).
void chaseInputMapping(std::vector<float>& offset, std::vector<float>& scale);

}  // namespace content
