// The ball cube scene.

#include "content/common/Scaffold.h"
#include "content/cubes/CubesScene.h"
#include "engine/Scene.h"

namespace content {

SceneProbe buildBallcubeScene(engine::Scene& scene, const SceneSettings& settings) {
  scene.beginBuild();
  Scaffold spine = buildScaffold(scene, settings);
  scene.endBuild();
  return spine.probe();
}

}  // namespace content
