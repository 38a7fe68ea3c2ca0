#pragma once

#include "content/common/LevelRun.h"
#include "content/common/SceneRegistry.h"

namespace content {

/// The joystick arena on the crystal island (`--mode arena`).
SceneProbe buildArenaScene(engine::Scene& scene, const SceneSettings& settings);

/// How a round on the island went.
struct ArenaReport : LevelRun {
  int crystals = 0;  // taken
  int total = 0;
};
/// Plays the scene in 1/60 s frames until the round is won or lost or `maxSeconds` pass.
ArenaReport runArena(engine::Scene& scene, float maxSeconds);

}  // namespace content
