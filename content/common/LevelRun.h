#pragma once
// A level played to its end without a window: the loop the modes' runs, tests and benchmarks share.

#include "engine/Scene.h"

namespace content {

/// How a run of a level went.
struct LevelRun {
  bool won = false;   // the win screen showed (WinPass)
  bool lost = false;  // the level was lost (Lost)
  float seconds = 0.f;
  int frames = 0;
  double worstFrameMs = 0.0;        // the slowest frame's wall time, every frame
  double worstLaterFrameMs = 0.0;  // the same after the first `settleFrames` (the scene's own setup)
};

/// Ticks the scene in frames of `frameSeconds` until the win screen, a loss, or `maxSeconds` pass.
LevelRun runToEnd(engine::Scene& scene, float maxSeconds, int settleFrames = 1, float frameSeconds = 1.f / 60.f);

}  // namespace content
