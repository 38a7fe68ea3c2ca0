#pragma once
// The push mode's figures, made of primitives with limbs that move with their animation state.
//
// The push character ("Player", tagged "Player"): a round body with a face, short arms and legs that
// swing with the run, arms thrown up on "IfWin". Its object carries the capsule body, the character
// motor, a bounce sensor with no rays (nothing throws this character back), its size (PlayerLevel,
// which scales the whole figure) and the push character itself with its pickup sparkle and win
// confetti. Its feet are at the object's origin.
//
// The goal figure (EndBoy): a smaller figure on the centre cube that jumps and waves on "IfWin".

#include <memory>

#include "engine/Math.h"

namespace engine {
class AnimatorGraph;
class GameObject;
class Scene;
struct Template;
}  // namespace engine

namespace content {

/// Named physics layers of the push scene ("Player", "JumpItem", "WinFloor").
inline constexpr int kPushPlayerLayer = 8;
inline constexpr int kPushJumpItemLayer = 10;
inline constexpr int kPushWinFloorLayer = 11;
void namePushLayers(engine::Scene& scene);

/// Running pace of the push character (the running clip's root motion), world units per second.
inline constexpr float kPushRunSpeed = 4.f;
/// The figure at size 1: capsule height and radius, world units.
inline constexpr float kPushFigureHeight = 1.2f;
inline constexpr float kPushFigureRadius = 0.36f;
/// The motor's jump power: a step jump leaves at (0, P, P/2), a spring pad's long jump at (0, 2P, P).
inline constexpr float kPushJumpPower = 6.5f;

std::shared_ptr<const engine::AnimatorGraph> pushCharacterGraph();
std::shared_ptr<const engine::AnimatorGraph> endBoyGraph();

/// Registers the push character's template ("PushPlayer") once and returns it.
const engine::Template* pushCharacterTemplate(engine::Scene& scene);
/// Builds the goal figure below `parent`, feet at `at` (the parent's frame), facing -z (toward the
/// arriving character).
engine::GameObject* buildEndBoy(engine::Scene& scene, engine::GameObject& parent, engine::Vec3 at);

}  // namespace content
