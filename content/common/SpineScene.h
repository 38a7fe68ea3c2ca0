#pragma once
// The spine scene (`--mode spine`): the scaffold alone on a small stage. W wins the level
// (GameStatusManager::GameWin), L loses it (LevelManager::DieDeal), both only while playing, so the
// whole level flow can be walked through by hand or from an input file.

#include "content/common/SceneRegistry.h"

namespace engine {
class Scene;
}

namespace content {

SceneProbe buildSpineScene(engine::Scene& scene, const SceneSettings& settings);

}  // namespace content
