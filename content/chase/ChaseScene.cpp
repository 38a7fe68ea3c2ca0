// The crystal chase: a raised square island over the water, seen from above and behind. The player
// taps to start, then walks the orange hero with the floating stick to every cyan crystal while red
// chasers, run by the shipped learned policy, hunt it. A chaser's reach or a step off the edge loses
// the level.

#include "content/chase/ChaseScene.h"

#include "content/arena/ArenaControls.h"
#include "content/arena/ArenaHero.h"
#include "content/chase/ChaseAutoPlayer.h"
#include "content/chase/ChaseModel.h"
#include "content/chase/ChaseRound.h"
#include "content/chase/ChaseStage.h"
#include "content/common/Environment.h"
#include "content/common/BackControl.h"
#include "content/common/Scaffold.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/Scene.h"
#include "engine/agents/AgentLoop.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widgets.h"
#include "modes/arena/AiControl.h"
#include "modes/arena/RockerContralPlayer.h"
#include "modes/arena/Skill1Action.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

constexpr Vec4 kSky{0.62f, 0.82f, 0.96f, 1.f};
constexpr Vec3 kCameraAt{0.f, 25.f, -14.5f};
constexpr Vec3 kCameraEuler{62.f, 0.f, 0.f};

void restartChase(engine::Scene&) {
  if (LevelManager::singleston) LevelManager::singleston->ReStartLevel();
  if (ChaseRound::singleton) ChaseRound::singleton->Reset();
}

}  // namespace

SceneProbe buildChaseScene(engine::Scene& scene, const SceneSettings& settings) {
  scene.beginBuild();
  ScaffoldOptions options;
  options.restart = restartChase;
  options.cameraPosition = kCameraAt;
  options.cameraEuler = kCameraEuler;
  options.fieldOfView = 60.f;
  options.lightEuler = Vec3(55.f, -35.f, 0.f);
  Scaffold spine = buildScaffold(scene, settings, options);
  // The world round the play: sky, distance and scenery (drawn only; the rules never see it).
  addEnvironment(scene, settings, palettes::sunsetSea());
  spine.camera->backgroundColor = kSky;
  // The shipped chaser policy, unless the runner was given one (--policy).
  auto& loop = scene.system<engine::AgentLoop>();
  if (!loop.policy()) loop.setPolicy(shippedChaserPolicy());

  GameObject* rig = scene.createObject("CameraRig");
  spine.camera->transform().setParent(&rig->transform(), true);

  buildChaseIsland(scene);
  GameObject* hero = buildChaseHero(scene, kChaseHeroStart);
  hero->addComponent<ChaseHeroSense>();

  // The arena's floating stick walks the hero; the dash pad and the timer have no part here.
  ArenaControls controls = buildArenaControls(scene, *spine.canvas, *hero, *rig);
  controls.stick->skillPad = nullptr;
  controls.pad->gameObject().setActive(false);
  if (engine::Transform* timer = controls.timer->transform().parent()) timer->gameObject().setActive(false);
  hero->getComponent<PelunControl::AiControl>()->rockerContralPlayer = controls.stick;
  hero->getComponent<HeroGait>()->stick = controls.stick;

  GameObject* roundObj = scene.createObject("ChaseRound");
  roundObj->addComponent<engine::AudioSource>();
  auto* round = roundObj->addComponent<ChaseRound>();
  round->hero = hero;
  round->stick = controls.stick;
  round->counterText = controls.counter;
  round->crystals = buildChaseCrystals(scene);
  for (int i = 0; i < kMaxChasers; ++i)
    round->chasers.emplace_back(buildChaser(scene, *hero, chaserStart(i, kMaxChasers), i == 0 ? "Chaser1" : "Chaser2"));

  if (settings.autoplay) {
    auto* bot = scene.createObject("ChaseAutoPlayer")->addComponent<ChaseAutoPlayer>();
    bot->hero = hero;
  }
  scene.endBuild();
  return spine.probe();
}

ChaseReport runChase(engine::Scene& scene, float maxSeconds) {
  ChaseReport r;
  constexpr float kFrame = 1.f / 60.f;
  while (r.seconds < maxSeconds) {
    scene.tick(kFrame);
    r.seconds += kFrame;
    const GameState state = GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
    if (state == GameState::WinPass) r.won = true;
    if (state == GameState::Lost) r.lost = true;
    if (r.won || r.lost) break;
  }
  if (ChaseRound::singleton) {
    r.crystals = ChaseRound::singleton->crystalsTaken();
    r.total = ChaseRound::singleton->crystalsTotal();
    r.caught = ChaseRound::singleton->caught();
    r.fell = ChaseRound::singleton->fell();
  }
  return r;
}

}  // namespace content
