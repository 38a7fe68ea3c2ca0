#pragma once
// The sword mode's figures, built from primitives: the runner (legs and arms swinging while "IfRun"
// holds, standing still otherwise), the sword (a blade with guard, grip and pommel, and a trail shown
// in flight), the apple of a fruit wall (red sphere, stem, leaf) and its two halves, which tumble
// and fade.

#include <memory>

#include "engine/Math.h"

namespace engine {
class AnimatorGraph;
class GameObject;
class Scene;
struct Template;
}  // namespace engine

namespace content {

/// Physics layers of the mode.
inline constexpr int kSwordsPlayerLayer = 8;  // "Player": the runner
inline constexpr int kFruitHalfLayer = 11;    // "FruitHalf": the halves of cut apples

/// Runner size, world units (feet at the object's origin).
inline constexpr float kSwordsRunnerRadius = 0.4f;
inline constexpr float kSwordsRunnerHeight = 1.8f;
/// Seconds a cut half lives; it fades over the last kHalfFadeSeconds.
inline constexpr float kHalfLifetime = 2.f;
inline constexpr float kHalfFadeSeconds = 1.f;

/// Names the mode's layers in the scene.
void nameSwordsLayers(engine::Scene& scene);
/// "IfRun": Idle <-> Running.
std::shared_ptr<const engine::AnimatorGraph> swordsRunnerGraph();
/// The runner "CuteCollectPlayer" below `parent`, at its origin: figure, body, SwordsPlayerAcard
/// (its sword template set), the win confetti and the count label over its head.
engine::GameObject* buildSwordsRunner(engine::Scene& scene, engine::GameObject& parent);
/// The sword template (registered once per scene).
const engine::Template* swordTemplate(engine::Scene& scene);
/// An apple at `at` below `parent`, its two half templates set.
engine::GameObject* buildApple(engine::Scene& scene, engine::GameObject& parent, engine::Vec3 at);

}  // namespace content
