// The letter race, seen from behind the runner: the lane runs into the screen, the signs hang across
// its top and sink towards the runner, the glass tower stands beyond the podium at the lane's end.

#include "content/letters/LettersScene.h"

#include "content/common/Environment.h"
#include "content/common/Scaffold.h"
#include "content/letters/LettersAutoPlayer.h"
#include "content/letters/LettersPieces.h"
#include "content/letters/LettersRun.h"
#include "content/race/GuidanceContent.h"
#include "content/race/RacePieces.h"
#include "content/race/RaceRunner.h"
#include "content/race/TowerContent.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "race/BagManager.h"
#include "race/EScript.h"
#include "race/Efollow.h"
#include "race/PlayerAcard.h"
#include "race/PodiumWin.h"
#include "race/SlideeEnviromentMove.h"

namespace content {

namespace {
using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

constexpr float kStartBack = 12.f;
}  // namespace

void restartLetters(engine::Scene& scene) {
  // The signs first, while the podium that clears them still stands.
  if (auto* podium = scene.findObjectOfType<PodiumWin>())
    podium->ClearAllE();
  else
    for (EScript* e : scene.findObjectsOfType<EScript>()) scene.destroy(&e->gameObject());
  if (SlideeEnviromentMove::singleton) SlideeEnviromentMove::singleton->ResetLevel();
  // What the sliding track leaves: the runner and its bag.
  if (GameObject* player = scene.find("Player")) {
    if (auto* racer = player->getComponent<PlayerAcard>()) racer->Reset();
    if (auto* bag = player->getComponentInChildren<BagManager>(true)) bag->ClearBullet();
  }
  if (auto* run = scene.findObjectOfType<LettersRun>()) run->ResetRun();
}

SceneProbe buildLettersScene(engine::Scene& scene, const SceneSettings& settings) {
  scene.beginBuild();
  nameRaceLayers(scene);

  ScaffoldOptions options;
  options.restart = restartLetters;
  options.fieldOfView = 68.f;
  options.lightEuler = Vec3(40.f, -35.f, 0.f);
  Scaffold spine = buildScaffold(scene, settings, options);
  // The world round the play: sky, distance and scenery (drawn only; the rules never see it).
  addEnvironment(scene, settings, palettes::sunsetSea());
  spine.camera->backgroundColor = Vec4(0.55f, 0.78f, 0.95f, 1.f);

  // The start area behind the lane.
  GameObject* start = scene.createObject("StartGround");
  start->transform().setPosition(Vec3(0.f, -0.25f, -kGroundBack - 0.5f * kStartBack));
  start->transform().setLocalScale(Vec3(2.f * kTrackHalfWidth, 0.5f, kStartBack + 0.2f));
  start->addComponent<engine::MeshRenderer>(engine::PrimitiveType::Box, Vec4(0.46f, 0.74f, 0.42f, 1.f));
  start->setTag("Ground");
  start->addComponent<engine::BoxCollider>(Vec3(1.f));

  // The runner, alone; it does not shoot here.
  GameObject* player = scene.instantiate(*runnerTemplate(scene), Vec3(0.f), engine::kIdentity);
  // Alone on the lane it has no rank to show, and no crown; it keeps a bag (empty at every start).
  if (GameObject* rank = player->findChild("Rank")) rank->setActive(false);
  GameObject* bag = scene.createObject("Bag", player);
  bag->transform().setLocalPosition(Vec3(0.f, 0.98f, -0.1f));
  auto* bagManager = bag->addComponent<BagManager>();
  bagManager->BulletTemplate = bagBulletTemplate(scene);
  if (auto* racer = player->getComponent<PlayerAcard>()) racer->bagManager = bagManager;
  auto* view = spine.camera->gameObject().addComponent<LettersCamera>();
  view->runner = player;
  addCoinCounter(scene, *spine.canvas);
  // The first levels' tutorial pause (left out when the bot plays, as in the race).
  addRaceGuidance(scene, spine, {.directInput = false, .tutorial = !settings.autoplay, .hint = kLettersHint});

  // The signs, their lantern and the run that hangs them.
  GameObject* signs = scene.createObject("Signs");
  auto* run = scene.createObject("LettersRun")->addComponent<LettersRun>();
  run->signTemplate = letterSignTemplate(scene);
  run->signParent = signs;
  run->burstTemplate = signBurstTemplate(scene);
  GameObject* lantern = addLantern(scene);
  auto* follow = lantern->addComponent<Efollow>();
  follow->distance = 7.f;
  follow->height = 6.5f;

  // The track: one run-up for the level, then the podium and its glass tower.
  GameObject* pieces = scene.createObject("Obstacles");
  auto* track = scene.createObject("SlideeEnviromentMove")->addComponent<SlideeEnviromentMove>();
  track->obstacleParent = pieces;
  track->obstacles = lettersRunUpTemplates(scene);
  track->podiumObstacle = lettersPodiumTemplate(scene);

  if (settings.autoplay) {
    auto* bot = scene.createObject("LettersAutoPlayer")->addComponent<LettersAutoPlayer>();
    bot->runner = player;
    bot->signs = signs;
  }
  scene.endBuild();
  return spine.probe();
}

}  // namespace content
