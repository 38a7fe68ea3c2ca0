#pragma once
// The push mode's scene (`--mode push`) and a headless run of it for tests and benchmarks.

#include "content/common/LevelRun.h"
#include "content/common/SceneRegistry.h"

namespace engine {
class Scene;
}

namespace content {

SceneProbe buildPushScene(engine::Scene& scene, const SceneSettings& settings);

/// Restarts the push level: the common restart, the course rebuilt from the stored level, the
/// character back at the start at its start size.
void restartPush(engine::Scene& scene);

struct PushReport : LevelRun {
  float sizeAtEnd = 0.f;
};

/// Ticks the scene in 1/60 s frames until the run is won or lost, or `maxSeconds` pass.
PushReport runPush(engine::Scene& scene, float maxSeconds);

}  // namespace content
