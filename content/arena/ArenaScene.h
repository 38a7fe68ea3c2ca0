#pragma once

#include "content/common/SceneRegistry.h"

namespace content {

/// The joystick arena on the crystal island (`--mode arena`).
SceneProbe buildArenaScene(engine::Scene& scene, const SceneSettings& settings);

}  // namespace content
