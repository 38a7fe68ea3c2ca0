// The spine scene: a plain stage with a spinning marker block, and the whole HUD. A tap starts the
// level; W wins, L loses; the end screen's button (or Return) restarts.

#include "content/common/SpineScene.h"

#include "common/RotateObject.h"
#include "content/common/Scaffold.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"

namespace content {

namespace {

/// The stand-in for a mode's character: W wins, L dies, while the level is played.
class SpineKeys : public engine::Component {
 public:
  void update() override {
    GameStatusManager* gsm = GameStatusManager::singleton;
    if (!gsm || !gsm->IfPlay()) return;
    const engine::Input& in = scene().input();
    if (in.keyDown("W")) {
      gsm->GameWin();
    } else if (in.keyDown("L") && LevelManager::singleston) {
      LevelManager::singleston->DieDeal();
    }
  }
};

}  // namespace

SceneProbe buildSpineScene(engine::Scene& scene, const SceneSettings& settings) {
  scene.beginBuild();
  Scaffold spine = buildScaffold(scene, settings);

  engine::GameObject* ground = scene.createObject("Ground");
  ground->setTag("Ground");
  ground->transform().setLocalScale({8.f, 0.2f, 14.f});
  ground->transform().setPosition({0.f, -0.1f, 4.f});
  ground->addComponent<engine::MeshRenderer>(engine::PrimitiveType::Box, engine::Vec4(0.55f, 0.78f, 0.45f, 1.f));

  engine::GameObject* marker = scene.createObject("Marker");
  marker->transform().setPosition({0.f, 1.f, 2.f});
  marker->addComponent<engine::MeshRenderer>(engine::PrimitiveType::Box, engine::Vec4(1.f, 0.62f, 0.2f, 1.f));
  marker->addComponent<RotateObject>()->rotateSpeed = 45.f;

  spine.managers->addComponent<SpineKeys>();
  scene.endBuild();
  return spine.probe();
}

}  // namespace content
