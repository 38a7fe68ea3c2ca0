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
/// A friendly runner (tag "AiPlayer", RodBeatAi on its own legs: TorchRunnerAiPersonControl and
/// TorchRunnerAiCharacter, a low centre of mass) and a hostile one (red); both flail in the air
/// and stand once they land.
const engine::Template* friendlyRunnerTemplate(engine::Scene& scene);
const engine::Template* hostileRunnerTemplate(engine::Scene& scene);
/// A monster (tag "Monster", AttackedObject, GruntDelayVictory, a body).
const engine::Template* monsterTemplate(engine::Scene& scene);
/// The boss (tag "Boss", AttackedObject, BossScript, a body), twice a monster's size.
const engine::Template* bossTemplate(engine::Scene& scene);

}  // namespace content
