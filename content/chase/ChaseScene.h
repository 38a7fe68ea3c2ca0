#pragma once

#include <vector>

#include "content/common/SceneRegistry.h"

namespace content {

/// The crystal chase (`--mode chase`).
SceneProbe buildChaseScene(engine::Scene& scene, const SceneSettings& settings);

/// How a level of the chase went.
struct ChaseReport {
  bool won = false;
  bool lost = false;
  bool caught = false;
  bool fell = false;
  float seconds = 0.f;
  int crystals = 0;
  int total = 0;
};
/// Plays the scene in 1/60 s frames until the level is won or lost or `maxSeconds` pass.
ChaseReport runChase(engine::Scene& scene, float maxSeconds);

}  // namespace content
