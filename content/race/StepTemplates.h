#pragma once
// The two drawn-step templates of the race: "Step", copied for every sample of a stroke, and
// "EndStep", which replaces the last step when the finger lifts.
//
// A step is a solid block (tag "Stair"), wide across the lane, as deep as it is high, so that the
// steps of a rising stroke overlap into a ramp the runner's capsule climbs. The end step also holds a
// slightly larger trigger volume with a jump step: the runner leaves the top of the ramp with a step
// jump even where the ramp's last contact came too early. Steps live long enough for a run up the
// ramp, then vanish.

namespace engine {
class Scene;
struct Template;
}  // namespace engine

namespace content {

/// Step size (world units): across the lane, and the edge of its square side.
inline constexpr float kStepWidth = 0.9f;
inline constexpr float kStepEdge = 0.16f;
/// Lifetime of a drawn step, seconds.
inline constexpr float kStepLifetime = 2.5f;

struct StepTemplates {
  const engine::Template* step = nullptr;
  const engine::Template* endStep = nullptr;
};

/// Registers both templates in the scene (once) and returns them.
StepTemplates stepTemplates(engine::Scene& scene);

}  // namespace content
