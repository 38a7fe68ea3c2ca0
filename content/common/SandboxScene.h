#pragma once
// The sandbox (`--mode sandbox`): a stage where every piece of the platform shows itself working.
// Boxes drop onto a floor; clicking or tapping one knocks it up with a sound and a burst of
// sparks; a capsule runs circles on its animation's root motion with a trail behind it; a fountain
// sparkles; a label floats over the stage.

#include "content/common/SceneRegistry.h"

namespace engine {
class Scene;
}

namespace content {

SceneProbe buildSandboxScene(engine::Scene& scene, const SceneSettings& settings);

}  // namespace content
