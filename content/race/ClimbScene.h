#pragma once
// The climb scene (`--mode climb`): a flat track with three obstacles of rising height. The runner
// runs straight ahead; the player draws a rising stroke and the steps of the stroke carry the runner
// up and over each obstacle. Running into an obstacle throws the runner back and loses the level.

#include <vector>

#include "content/common/SceneRegistry.h"

namespace engine {
class Scene;
}

namespace content {

/// Where the obstacles stand (z of their near face), how tall and how deep they are, world units.
struct ClimbObstacle {
  float z = 0.f;
  float height = 0.f;
  float depth = 0.f;
};
const std::vector<ClimbObstacle>& climbObstacles();
/// The track's end (z) and the finish line, where the progress slider is full.
inline constexpr float kClimbFinishZ = 44.f;

SceneProbe buildClimbScene(engine::Scene& scene, const SceneSettings& settings);

}  // namespace content
