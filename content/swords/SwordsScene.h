#pragma once
// The sword mode's scene (`--mode swords`).

#include "content/common/LevelRun.h"
#include "content/common/SceneRegistry.h"

namespace content {

SceneProbe buildSwordsScene(engine::Scene& scene, const SceneSettings& settings);

/// How a sword run went.
using SwordsReport = LevelRun;

/// Ticks the scene in 1/60 s frames until the run is won or lost, or `maxSeconds` pass.
SwordsReport runSwords(engine::Scene& scene, float maxSeconds);

}  // namespace content
