#pragma once
// The cube tower scene (`--mode cubes`) and the ball cube scene (`--mode ballcube`).

#include "content/common/LevelRun.h"
#include "content/common/SceneRegistry.h"

namespace engine {
class Scene;
}

namespace content {

SceneProbe buildCubesScene(engine::Scene& scene, const SceneSettings& settings);
SceneProbe buildBallcubeScene(engine::Scene& scene, const SceneSettings& settings);

/// How a run went.
using CubesReport = LevelRun;

/// Ticks the scene in 1/60 s frames until the run is won or lost, or `maxSeconds` pass.
CubesReport runCubes(engine::Scene& scene, float maxSeconds);

}  // namespace content
