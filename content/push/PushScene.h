#pragma once
// The push mode's scene (`--mode push`) and a headless run of it for tests and benchmarks.

#include "content/common/SceneRegistry.h"

namespace engine {
class Scene;
}

namespace content {

SceneProbe buildPushScene(engine::Scene& scene, const SceneSettings& settings);

/// Restarts the push level: the common restart, the course rebuilt from the stored level, the
/// character back at the start at its start size.
void restartPush(engine::Scene& scene);

struct PushReport {
  bool won = false;   // the run reached WinPass
  bool lost = false;  // the run reached Lost
  float seconds = 0.f;
  int frames = 0;
  float sizeAtEnd = 0.f;
  float worstFrameMs = 0.f;  // the slowest frame's wall time
};

/// Ticks the scene in 1/60 s frames until the run is won or lost, or `maxSeconds` pass.
PushReport runPush(engine::Scene& scene, float maxSeconds);

}  // namespace content
