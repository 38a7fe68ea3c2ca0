#pragma once
// The wall course's figures, drawn from primitives whose limbs swing with their animation state:
// the fighter with its rod, the friendly and hostile runners a burst wall throws out, the monsters
// and the big boss. Each is a template registered in the scene once.

#include <memory>

#include "engine/Math.h"

namespace engine {
class AnimatorGraph;
class Scene;
struct Template;
}  // namespace engine

namespace content {

/// Physics layers of the course: the fighter, the runners (which run through the fighter) and the
/// walls' cubes (loose cubes tumble through one another: a burst stays cheap however big the wall).
inline constexpr int kWallFighterLayer = 8;
inline constexpr int kWallRunnerLayer = 9;
inline constexpr int kWallCubeLayer = 10;
/// Monsters and the boss: what the fighter's attack sensor looks for, with the walls' cubes.
inline constexpr int kWallMonsterLayer = 11;
/// The red chasers (they meet the friendly runners and the course, not the fighter).
inline constexpr int kWallChaserLayer = 12;
/// A friendly runner's reach volume (it meets only the fighter).
inline constexpr int kWallReachLayer = 13;
/// The radius of a friendly runner's reach volume, and the reach of a chaser's rays.
inline constexpr float kRunnerReach = 0.5f;
inline constexpr float kChaserFanReach = 2.f;
/// The sensor's reach and height above the fighter's feet.
inline constexpr float kSensorReach = 1.5f;
inline constexpr float kSensorHeight = 0.6f;  // inside the bottom row of a wall, clear of its seams

/// Names the layers, keeps the runners from blocking the fighter and loose cubes from stacking.
void setUpWallcourseLayers(engine::Scene& scene);

/// The fighter's graph: "Idle" -> "Running" (WalkingScript) on "Run"; "Running" -> "JumpAttack"
/// (JumpAttackMachine, AttackStateMachine) on "JumpAttack", back after one swing; any state -> "Die"
/// (DieStatemachine) on "Die"; any state -> "Victory" on "IfWin".
std::shared_ptr<const engine::AnimatorGraph> wallFighterGraph();

/// The fighter: RodBeatAcard, a rod (LongWeapon, level 10) in its hand with its level shown above
/// the head, the attack sensor (RayTambloPlayer), a body, the graph above. The preview's fighter runs
/// straight down the middle; the rod fighter is steered sideways.
const engine::Template* wallFighterTemplate(engine::Scene& scene);
const engine::Template* rodFighterTemplate(engine::Scene& scene);
/// The runners a burst wall throws out, both on their own legs (TorchRunnerAiPersonControl,
/// TorchRunnerAiCharacter, a TorchAiAgent running its fallback unless the scene has a policy), limbs
/// swinging with "Forward", flailing in the air. A friendly runner (tag "AiPlayer", RodBeatAi) follows
/// the fighter and has a reach volume for it; a hostile one (red, BadAi, a RayHitObject fan of -20, 0
/// and 20 degrees, 2 long, against the friends' layer) runs a friend down and knocks it out. A
/// knocked-out runner tumbles over backwards and vanishes in a puff.
const engine::Template* friendlyRunnerTemplate(engine::Scene& scene);
const engine::Template* hostileRunnerTemplate(engine::Scene& scene);
/// A monster (tag "Monster", AttackedObject, GruntDelayVictory, a body).
const engine::Template* monsterTemplate(engine::Scene& scene);
/// The boss (tag "Boss", AttackedObject, BossScript, a body), twice a monster's size.
const engine::Template* bossTemplate(engine::Scene& scene);

}  // namespace content
