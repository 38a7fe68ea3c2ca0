// Swords and fruits, seen from behind and above the runner: tap to start, drag sideways to steer
// through the panel that leaves the most swords circling the runner, round the "Wall" blocks, and
// cut every apple of the fruit walls with them. No swords left, a block or a fall loses; the finish
// line wins and the next course is longer.

#include "content/swords/SwordsScene.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "common/JustFollowPlayer.h"
#include "content/common/Environment.h"
#include "content/common/Scaffold.h"
#include "content/swords/SwordsAutoPlayer.h"
#include "content/swords/SwordsCourse.h"
#include "content/swords/SwordsFigures.h"
#include "core/GameStatusManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Labels.h"
#include "modes/collectslice/CubeCollectControl.h"
#include "modes/collectslice/SwordsPlayerAcard.h"
#include "modes/pushbounce/PlayerParent.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

// The camera behind and above the runner (offsets from the runner's feet).
const Vec3 kCameraOffset(0.f, 8.f, -10.f);
constexpr float kCameraPitch = 30.f;

/// The sword count over the runner's head.
class SwordCountShow : public engine::Component {
 public:
  engine::Handle<SwordsPlayerAcard> runner;
  engine::Handle<engine::TextLabel> label;
  void lateUpdate() override {
    SwordsPlayerAcard* r = runner.get();
    engine::TextLabel* l = label.get();
    if (!r || !l) return;
    const int n = r->i_sword_num;
    if (n != shown_) {
      shown_ = n;
      l->text = std::to_string(n > 0 ? n : 0);
    }
  }

 private:
  int shown_ = -1000000;
};

void restartSwords(engine::Scene& scene) {
  if (auto* level = scene.findObjectOfType<SwordsLevel>()) level->Restart();
}

}  // namespace

SceneProbe buildSwordsScene(engine::Scene& scene, const SceneSettings& settings) {
  scene.beginBuild();
  nameSwordsLayers(scene);
  // Halves of a cut apple part freely.
  scene.system<engine::PhysicsWorld>().setLayersCollide(kFruitHalfLayer, kFruitHalfLayer, false);

  ScaffoldOptions options;
  options.controller = [](GameObject& holder) -> InputPub* { return holder.addComponent<CubeCollectControl>(); };
  options.restart = restartSwords;
  options.cameraPosition = kCameraOffset;
  options.cameraEuler = Vec3(kCameraPitch, 0.f, 0.f);
  options.lightEuler = Vec3(50.f, -35.f, 0.f);
  Scaffold spine = buildScaffold(scene, settings, options);
  // The world round the play: sky, distance and scenery (drawn only; the rules never see it).
  addEnvironment(scene, settings, palettes::meadowHills());
  spine.camera->backgroundColor = Vec4(0.55f, 0.78f, 0.96f, 1.f);

  // The runner below the object that the controller moves and the finish line looks through.
  GameObject* world = scene.createObject("SwordsWorld");
  GameObject* player = scene.createObject("Player", world);
  player->addComponent<PlayerParent>();
  GameObject* runnerObj = buildSwordsRunner(scene, *player);
  auto* runner = runnerObj->getComponent<SwordsPlayerAcard>();
  GameObject* countObj = scene.createObject("SwordCount", runnerObj);
  countObj->transform().setLocalPosition(Vec3(0.f, 2.9f, 0.f));
  auto* countLabel = countObj->addComponent<engine::TextLabel>("1", Vec4(1.f, 0.95f, 0.4f, 1.f));
  countLabel->characterSize = 0.7f;
  countLabel->bold = true;
  countLabel->shadowColor = Vec4(0.f, 0.f, 0.f, 0.6f);
  auto* count = countObj->addComponent<SwordCountShow>();
  count->runner = runner;
  count->label = countLabel;
  static_cast<CubeCollectControl*>(spine.controller)->Player = player;

  // The camera follows the runner (the runner's own start does not take it).
  auto* follow = spine.camera->gameObject().addComponent<JustFollowPlayer>();
  follow->x = kCameraOffset.x;
  follow->y = kCameraOffset.y;
  follow->z = kCameraOffset.z;
  follow->smooth = 8.f;
  follow->player = runnerObj;

  auto* level = scene.createObject("SwordsLevel")->addComponent<SwordsLevel>();
  level->world = world;
  level->runner = runner;
  scene.setAction(kSwordsFireworksAction, [&scene] {
    if (auto* l = scene.findObjectOfType<SwordsLevel>()) l->PlayFireworks();
  });

  if (settings.autoplay) {
    auto* bot = scene.createObject("SwordsAutoPlayer")->addComponent<SwordsAutoPlayer>();
    bot->runner = runnerObj;
    bot->countLabel = countLabel;
    bot->course = level;
  }
  scene.endBuild();
  return spine.probe();
}

SwordsReport runSwords(engine::Scene& scene, float maxSeconds) { return runToEnd(scene, maxSeconds); }

}  // namespace content
