// The ball cube: tap to start, drag to turn the glass cube until the hole in one of its faces points
// down; the ball drops out onto the glass sphere below, which opens and lets it fall into the little
// car's open bed, and the car drives off with it. A ball that misses the sphere falls and loses.

#include "content/common/Environment.h"
#include "content/common/Scaffold.h"
#include "content/cubes/BallcubeAutoPlayer.h"
#include "content/cubes/BallcubeSet.h"
#include "content/cubes/CubesScene.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "input/TouchRotateCube.h"

namespace content {

namespace {

void restartBallcube(engine::Scene& scene) {
  if (auto* level = scene.findObjectOfType<BallcubeLevel>()) level->Restart();
}

}  // namespace

SceneProbe buildBallcubeScene(engine::Scene& scene, const SceneSettings& settings) {
  scene.beginBuild();
  ScaffoldOptions options;
  options.controller = [](engine::GameObject& holder) -> InputPub* { return holder.addComponent<TouchRotateCube>(); };
  options.restart = restartBallcube;
  options.cameraPosition = engine::Vec3(0.f, 5.2f, -13.f);
  options.cameraEuler = engine::Vec3(4.f, 0.f, 0.f);
  options.lightEuler = engine::Vec3(45.f, -30.f, 0.f);
  Scaffold spine = buildScaffold(scene, settings, options);
  // The world round the play: sky, distance and scenery (drawn only; the rules never see it).
  addEnvironment(scene, settings, palettes::cloudKingdom());
  spine.camera->backgroundColor = engine::Vec4(0.62f, 0.8f, 0.95f, 1.f);
  auto* level = scene.createObject("BallcubeLevel")->addComponent<BallcubeLevel>();
  if (settings.autoplay) scene.createObject("BallcubeAutoPlayer")->addComponent<BallcubeAutoPlayer>()->level = level;
  scene.endBuild();
  return spine.probe();
}

}  // namespace content
