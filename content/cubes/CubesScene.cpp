// The cube tower, seen from behind the runner: tap to start, drag sideways to catch the cubes that
// drop in (each lifts the runner one cube), keep clear of the bombs (each takes a cube), and steer to
// a wall's lower part with a column taller than it: the wall keeps the cubes it knocks off. Hitting a
// wall or losing the last cube loses; the finish line wins and the next course is longer.

#include "content/cubes/CubesScene.h"

#include <algorithm>
#include <chrono>

#include "content/common/Environment.h"
#include "content/common/Scaffold.h"
#include "content/cubes/CubesAutoPlayer.h"
#include "content/cubes/CubesCourse.h"
#include "core/GameStatusManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "modes/collectslice/CubeCollectControl.h"
#include "modes/collectslice/CubePlayerAcard.h"
#include "modes/pushbounce/CollectNum.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

const Vec3 kCameraOffset(0.f, 5.f, -12.5f);
constexpr float kCameraPitch = 12.f;

/// The camera stays over the lane's middle behind the character, rising with its column; it is back
/// at the start while the level waits for its tap.
class CubesCamera : public engine::Component {
 public:
  engine::Handle<CubesLevel> level;
  float smooth = 6.f;
  void lateUpdate() override {
    const GameStatusManager* gsm = GameStatusManager::singleton;
    CubesLevel* l = level.get();
    const CubePlayerAcard* c = l ? l->character() : nullptr;
    if (!c) return;
    const Vec3 p = c->transform().position();
    const Vec3 goal(0.f, p.y + kCameraOffset.y, p.z + kCameraOffset.z);
    if (!gsm || gsm->gameState == GameState::WaitPlay) {
      transform().setPosition(goal);
      return;
    }
    const float k = 1.f - std::exp(-smooth * scene().clock().deltaTime());
    Vec3 now = transform().position();
    now += (goal - now) * k;
    now.z = goal.z;  // never lag behind the run
    transform().setPosition(now);
  }
};

void restartCubes(engine::Scene& scene) {
  if (auto* level = scene.findObjectOfType<CubesLevel>()) level->Restart();
}

}  // namespace

SceneProbe buildCubesScene(engine::Scene& scene, const SceneSettings& settings) {
  scene.beginBuild();
  setupCubesLayers(scene);

  ScaffoldOptions options;
  options.controller = [](GameObject& holder) -> InputPub* { return holder.addComponent<CubeCollectControl>(); };
  options.restart = restartCubes;
  options.cameraPosition = kCameraOffset + Vec3(0.f, 1.6f, 0.f);
  options.cameraEuler = Vec3(kCameraPitch, 0.f, 0.f);
  options.lightEuler = Vec3(50.f, -35.f, 0.f);
  Scaffold spine = buildScaffold(scene, settings, options);
  // The world round the play: sky, distance and scenery (drawn only; the rules never see it).
  addEnvironment(scene, settings, palettes::morningSea());
  spine.camera->backgroundColor = Vec4(0.6f, 0.8f, 0.97f, 1.f);

  auto* level = scene.createObject("CubesLevel")->addComponent<CubesLevel>();
  auto* follow = spine.camera->gameObject().addComponent<CubesCamera>();
  follow->level = level;

  // The counter of the column's cubes, under the level display.
  GameObject* counter = scene.createObject("CollectNum", spine.canvas);
  counter->addComponent<engine::UiRect>(Vec2(0.5f, 0.8f), Vec2(420.f, 150.f));
  GameObject* counterText = scene.createObject("Text", counter);
  counterText->addComponent<engine::UiRect>(Vec2(0.5f), Vec2(420.f, 150.f));
  auto* text = counterText->addComponent<engine::UiText>("1", 110.f);
  text->color = Vec4(1.f, 0.92f, 0.3f, 1.f);
  counter->addComponent<CollectNum>();

  if (settings.autoplay) {
    auto* bot = scene.createObject("CubesAutoPlayer")->addComponent<CubesAutoPlayer>();
    bot->course = level;
  }
  scene.endBuild();
  return spine.probe();
}

CubesReport runCubes(engine::Scene& scene, float maxSeconds) { return runToEnd(scene, maxSeconds); }

}  // namespace content
