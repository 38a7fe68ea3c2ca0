#pragma once
// The race runner: the player's racer of the drawing race, a small figure of primitives (body, head,
// arms, legs) whose limbs move with its animation state. Its object is named "Player" and tagged
// "Player"; it carries the capsule body, the motor pair, the bounce sensor with its ray fan, the
// swipe control, the rank label and the win effects. The running clip's root motion sets the pace.

#include <memory>

#include "engine/Math.h"

namespace engine {
class AnimatorGraph;
class Scene;
struct Template;
}  // namespace engine

namespace content {

/// Named physics layers of the race scenes.
inline constexpr int kPlayerLayer = 8;
inline constexpr int kObstacleLayer = 9;
inline constexpr int kJumpItemLayer = 10;
inline constexpr int kWinFloorLayer = 11;
/// Names the race layers ("Player", "Obstacle", "JumpItem", "WinFloor") in a scene.
void nameRaceLayers(engine::Scene& scene);

/// Race pace: the running clip's root motion, world units per second.
inline constexpr float kRunSpeed = 4.2f;
/// The figure's height and the capsule around it.
inline constexpr float kRunnerHeight = 1.3f;
inline constexpr float kRunnerRadius = 0.25f;

struct RunnerLook {
  engine::Vec4 shirt{1.f, 0.55f, 0.15f, 1.f};
  engine::Vec4 trousers{0.2f, 0.3f, 0.7f, 1.f};
  engine::Vec4 skin{1.f, 0.82f, 0.66f, 1.f};
};

/// The runner's animation graph: "HumanoidIdle", "Running" (root motion), "Jump", "Airborne",
/// "Shooting" and the win dance on "IfWin"; shared by every runner.
std::shared_ptr<const engine::AnimatorGraph> runnerGraph();

/// Registers the runner template ("Player") in the scene and returns it. Its bounce fan hits the
/// "Obstacle" layer.
const engine::Template* runnerTemplate(engine::Scene& scene, const RunnerLook& look = {});

}  // namespace content
