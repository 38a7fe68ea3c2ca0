// The joystick arena: a floating island of grass over rock, water far below, seen from above and
// behind. The player taps to start, then walks the orange hero with a floating stick on the left of
// the screen to every cyan crystal before the minute runs out, keeping clear of the spinning red and
// white bars and of the open edges. The round button at the lower right aims a dash (press, drag,
// release) that then cools down; a second finger on the right slides the view.

#include "content/arena/ArenaScene.h"

#include "content/arena/ArenaAutoPlayer.h"
#include "content/arena/ArenaControls.h"
#include "content/arena/ArenaHero.h"
#include "content/arena/ArenaLayouts.h"
#include "content/arena/ArenaRound.h"
#include "engine/ui/Widgets.h"
#include "content/common/Environment.h"
#include "content/common/BackControl.h"
#include "content/common/Scaffold.h"
#include "content/common/ShapePart.h"
#include "core/CreateLevel.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "modes/arena/AiControl.h"
#include "modes/arena/RockerContralPlayer.h"
#include "modes/arena/Skill1Action.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

constexpr Vec4 kGrass{0.42f, 0.76f, 0.36f, 1.f};
constexpr Vec4 kGrassEdge{0.33f, 0.62f, 0.3f, 1.f};
constexpr Vec4 kRock{0.52f, 0.44f, 0.38f, 1.f};
constexpr Vec4 kRockDeep{0.4f, 0.34f, 0.31f, 1.f};
constexpr Vec4 kWater{0.1f, 0.34f, 0.6f, 1.f};
constexpr Vec4 kSky{0.62f, 0.82f, 0.96f, 1.f};
/// The camera rig's view: from above and behind the near edge, the whole island in the frame.
constexpr Vec3 kCameraAt{0.f, 15.f, -13.5f};
constexpr Vec3 kCameraEuler{49.f, 0.f, 0.f};

void buildIsland(engine::Scene& scene) {
  GameObject* island = scene.createObject("Island");
  const float w = 2.f * kIslandHalfWidth, d = 2.f * kIslandHalfDepth;
  GameObject* top = part(*island, "Grass", Vec3(0.f, -0.15f, 0.f), Vec3(w, 0.3f, d), kGrass);
  top->setTag("Ground");
  top->addComponent<engine::BoxCollider>(Vec3(1.f));
  part(*island, "GrassLip", Vec3(0.f, -0.34f, 0.f), Vec3(w + 0.12f, 0.1f, d + 0.12f), kGrassEdge);
  part(*island, "Rock", Vec3(0.f, -1.4f, 0.f), Vec3(w - 0.3f, 2.f, d - 0.3f), kRock);
  part(*island, "RockLow", Vec3(0.f, -3.f, 0.f), Vec3(w - 1.8f, 1.4f, d - 1.8f), kRockDeep);
  part(*island, "RockTip", Vec3(0.f, -4.1f, 0.f), Vec3(w - 4.f, 1.f, d - 4.f), kRockDeep);
  part(*scene.createObject("Sea"), "Water", Vec3(0.f, kWaterLevel - 0.1f, 10.f), Vec3(160.f, 0.2f, 160.f), kWater);
}

void restartArena(engine::Scene&) {
  if (LevelManager::singleston) LevelManager::singleston->ReStartLevel();
  if (ArenaRound::singleton) ArenaRound::singleton->Reset();
}

}  // namespace

SceneProbe buildArenaScene(engine::Scene& scene, const SceneSettings& settings) {
  scene.beginBuild();
  ScaffoldOptions options;
  options.restart = restartArena;
  options.cameraPosition = kCameraAt;
  options.cameraEuler = kCameraEuler;
  options.fieldOfView = 60.f;
  options.lightEuler = Vec3(55.f, -35.f, 0.f);
  Scaffold spine = buildScaffold(scene, settings, options);
  // The world round the play: sky, distance and scenery (drawn only; the rules never see it).
  addEnvironment(scene, settings, palettes::morningSea());
  spine.camera->backgroundColor = kSky;
  // The arena reads the back key itself (it asks the game to quit); the back control keeps its press.
  if (spine.back) spine.back->escapeGoesBack = false;

  // The rig carries the main camera; the second finger slides it.
  GameObject* rig = scene.createObject("CameraRig");
  spine.camera->transform().setParent(&rig->transform(), true);

  buildIsland(scene);
  GameObject* hero = scene.instantiate(*arenaHeroTemplate(scene), kHeroStart, engine::kIdentity);
  hero->addComponent<HeroSense>();

  ArenaControls controls = buildArenaControls(scene, *spine.canvas, *hero, *rig);
  hero->getComponent<PelunControl::AiControl>()->rockerContralPlayer = controls.stick;
  hero->getComponent<HeroGait>()->stick = controls.stick;
  engine::Handle<GameObject> heroHandle(hero);
  controls.pad->onDash = [heroHandle] {
    if (GameObject* h = heroHandle.get()) playHeroDash(*h);
  };

  auto* layouts = scene.createObject("CreateLevel")->addComponent<CreateLevel>();
  layouts->obstacles = arenaLayoutTemplates(scene);

  GameObject* roundObj = scene.createObject("ArenaRound");
  roundObj->addComponent<engine::AudioSource>();
  auto* round = roundObj->addComponent<ArenaRound>();
  round->hero = hero;
  round->rig = rig;
  round->stick = controls.stick;
  round->pad = controls.pad;
  round->timerText = controls.timer;
  round->counterText = controls.counter;

  if (settings.autoplay) {
    auto* bot = scene.createObject("ArenaAutoPlayer")->addComponent<ArenaAutoPlayer>();
    bot->hero = hero;
    bot->skillButton = controls.pad->gameObject().findChild("skill");
  }
  scene.endBuild();
  return spine.probe();
}

ArenaReport runArena(engine::Scene& scene, float maxSeconds) {
  ArenaReport r;
  static_cast<LevelRun&>(r) = runToEnd(scene, maxSeconds);
  if (ArenaRound::singleton) {
    r.crystals = ArenaRound::singleton->crystalsTaken();
    r.total = ArenaRound::singleton->crystalsTotal();
  }
  return r;
}

}  // namespace content
