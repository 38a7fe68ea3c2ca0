#pragma once
// The worm mode (`--mode worm`).

#include "content/common/SceneRegistry.h"

namespace engine {
class Scene;
}

namespace content {

SceneProbe buildWormScene(engine::Scene& scene, const SceneSettings& settings);

/// The worm's restart (the next button and Return): the common restart, the worm's new attempt and
/// the follow camera back on the head.
void restartWorm(engine::Scene& scene);

/// What a whole worm run did, for the tests and the benchmark.
struct WormReport {
  float seconds = 0.f;
  int frames = 0;
  bool won = false;       // reached WinPass
  bool lost = false;
  int longest = 1;        // the most segments the worm had at once
  float worstFrameMs = 0.f;
  int worstFrame = 0;         // which frame it was
  int winFrame = -1;          // the first frame in Win
  float finishSeconds = 0.f;  // game time from the first Play to Win (0 if never)
};

/// Ticks `scene` in `frameSeconds` frames until WinPass, Lost, or `maxSeconds`.
WormReport runWorm(engine::Scene& scene, float maxSeconds, float frameSeconds = 1.f / 60.f);

}  // namespace content
