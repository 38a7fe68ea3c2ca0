#pragma once
// The sword mode's scene (`--mode swords`).

#include "content/common/SceneRegistry.h"

namespace content {

SceneProbe buildSwordsScene(engine::Scene& scene, const SceneSettings& settings);

}  // namespace content
