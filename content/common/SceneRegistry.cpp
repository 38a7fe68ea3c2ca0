#include "content/common/SceneRegistry.h"

#include "content/race/ClimbScene.h"
#include "content/race/RaceScene.h"
#include "content/common/SandboxScene.h"
#include "content/common/SpineScene.h"
#include "content/worm/WormScene.h"
#include "engine/Scene.h"

namespace content {

namespace {

SceneProbe buildEmpty(engine::Scene& scene, const SceneSettings&) {
  scene.beginBuild();
  scene.createObject("Root");
  scene.endBuild();
  return {};
}

}  // namespace

const std::vector<SceneEntry>& sceneEntries() {
  // Add new modes here; the first is what `--mode` defaults to.
  static const std::vector<SceneEntry> entries = {
      {"race", "drawing race: climb a generated track's obstacles, race four opponents to the podium", buildRaceScene},
      {"sandbox", "every platform piece at work: falling boxes to tap, a runner, effects, sound", buildSandboxScene},
      {"climb", "drawing race: draw rising strokes to climb over three obstacles", buildClimbScene},
      {"race-direct", "the drawing race with strokes read straight from the finger, no gesture controller",
       buildRaceDirectScene},
      {"empty", "an empty scene", buildEmpty},
      {"spine", "the level flow alone: tap to start, W wins, L loses, Next restarts", buildSpineScene},
      {"worm", "worm: drag sideways to steer, orbs grow the worm, plates cost a segment, panes end the run", buildWormScene},
  };
  return entries;
}

const SceneEntry* findScene(std::string_view mode) {
  for (const auto& e : sceneEntries())
    if (e.mode == mode) return &e;
  return nullptr;
}

}  // namespace content
