#pragma once
// The sword mode's scene (`--mode swords`).

#include "content/common/SceneRegistry.h"

namespace content {

SceneProbe buildSwordsScene(engine::Scene& scene, const SceneSettings& settings);

/// How a sword run went.
struct SwordsReport {
  bool won = false;   // WinPass reached
  bool lost = false;  // Lost reached
  float seconds = 0.f;
  int frames = 0;
  /// Longest single frame, wall-clock seconds.
  double worstFrame = 0.0;
};

/// Ticks the scene in 1/60 s frames until the run is won or lost, or `maxSeconds` pass.
SwordsReport runSwords(engine::Scene& scene, float maxSeconds);

}  // namespace content
