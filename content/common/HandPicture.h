#pragma once
// The pointing hand the HUD and the guidance show: drawn from blocks and discs, in screen pixels.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

/// A pointing hand below `parent`, its fingertip at the top middle of its rectangle (300 x 420
/// before `scale`), centred on the parent's middle until the caller places it.
engine::GameObject* pointingHand(engine::Scene& scene, const char* name, engine::GameObject* parent, float scale);

/// Where the fingertip's centre sits in the hand's rectangle, before scale.
inline constexpr float kHandTipX = 0.f;
inline constexpr float kHandTipY = 180.f;

}  // namespace content
