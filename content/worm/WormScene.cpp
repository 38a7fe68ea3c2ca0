// The worm: tap to start, and the worm's head runs down a straight three-lane track on its own. Drag
// sideways to steer it: orbs make the worm longer (and a little faster), coins go to the counter,
// each glass plate across a lane costs a segment, and a tall glass pane ends the run. A worm with no
// segment left loses at the next plate. Through the finish gate every segment flies off into a flat
// of the glass tower beyond, smashing it for its coin, and the win screen follows.

#include "content/worm/WormScene.h"

#include <chrono>

#include "common/CameraFollowPlayer45Degree.h"
#include "common/CameraManager.h"
#include "common/WinCamera.h"
#include "content/common/Environment.h"
#include "content/common/Scaffold.h"
#include "content/race/TowerContent.h"
#include "content/worm/WormAutoPlayer.h"
#include "content/worm/WormLook.h"
#include "content/worm/WormPieces.h"
#include "content/worm/WormWake.h"
#include "core/CreateLevel.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "modes/worm/WormBodyManager.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

// The follow camera: above and behind the head, looking down the track.
constexpr Vec3 kFollowOffset{0.f, 3.2f, -6.f};  // the height counts twice
constexpr Vec3 kCameraEuler{33.f, 0.f, 0.f};
// The win camera: further back and higher, to see the flight into the tower.
constexpr Vec3 kWinOffset{6.f, 3.f, -10.f};
constexpr Vec3 kWinEuler{22.f, -28.f, 0.f};
constexpr Vec3 kHeadStart{0.f, kWormHeadRadius, 0.f};

}  // namespace

void restartWorm(engine::Scene& scene) {
  if (LevelManager::singleston) {
    LevelManager::singleston->ReStartLevel();
    LevelManager::singleston->ResetWormBody();
  }
  // The follow camera stands at once where it follows the head from.
  if (auto* follow = scene.findObjectOfType<CameraFollowPlayer45Degree>(true)) {
    follow->transform().setPosition(kHeadStart + Vec3(follow->x, 2.f * follow->y, follow->z));
    follow->transform().setRotation(follow->oriQuaternion);
  }
  if (auto* bot = scene.findObjectOfType<WormAutoPlayer>()) bot->Restarted();
}

SceneProbe buildWormScene(engine::Scene& scene, const SceneSettings& settings) {
  scene.beginBuild();
  setUpWormLayers(scene);
  ScaffoldOptions options;
  options.restart = restartWorm;
  options.cameraPosition = kHeadStart + Vec3(kFollowOffset.x, 2.f * kFollowOffset.y, kFollowOffset.z);
  options.cameraEuler = kCameraEuler;
  options.fieldOfView = 60.f;
  options.lightEuler = Vec3(55.f, -35.f, 0.f);
  Scaffold spine = buildScaffold(scene, settings, options);
  // The world round the play: sky, distance and scenery (drawn only; the rules never see it).
  addEnvironment(scene, settings, palettes::meadowHills());
  spine.camera->backgroundColor = Vec4(0.56f, 0.8f, 0.97f, 1.f);

  // The start area behind the track.
  GameObject* start = scene.createObject("StartGround");
  start->transform().setPosition(Vec3(0.f, -0.25f, -14.f));
  start->transform().setLocalScale(Vec3(4.4f, 0.5f, 12.f));
  start->addComponent<engine::MeshRenderer>(engine::PrimitiveType::Box, Vec4(0.46f, 0.74f, 0.42f, 1.f));
  start->setTag("Ground");
  start->setLayer(kWormGroundLayer);
  start->addComponent<engine::BoxCollider>(Vec3(1.f));

  WormBodyManager* worm = buildWorm(scene);
  GameObject* head = worm->WormHead.get();

  // The cameras: the scaffold's camera follows the head; a second one, off until the win, follows
  // the flight. CameraManager switches them.
  GameObject* rig = scene.createObject("Cameras");
  GameObject* followCam = &spine.camera->gameObject();
  followCam->transform().setParent(&rig->transform(), true);
  auto* follow = followCam->addComponent<CameraFollowPlayer45Degree>();
  follow->player = head;
  follow->boss = head;
  follow->x = kFollowOffset.x;
  follow->y = kFollowOffset.y;
  follow->z = kFollowOffset.z;
  follow->smooth = 6.f;
  GameObject* winCamObj = scene.createObject("WinCamera", rig);
  winCamObj->setTag("MainCamera");
  winCamObj->transform().setPositionAndRotation(options.cameraPosition, engine::fromEuler(kWinEuler));
  auto* winLens = winCamObj->addComponent<engine::Camera>();
  winLens->fieldOfView = 60.f;
  winLens->backgroundColor = spine.camera->backgroundColor;
  auto* winCam = winCamObj->addComponent<WinCamera>();
  winCam->WormBase = worm->WormBase;
  winCam->x = kWinOffset.x;
  winCam->y = kWinOffset.y;
  winCam->z = kWinOffset.z;
  winCam->smooth = 3.f;
  winCamObj->setActive(false);
  auto* cameras = rig->addComponent<CameraManager>();

  // The level's track, renewed by every restart.
  auto* levels = scene.createObject("CreateLevel")->addComponent<CreateLevel>();
  levels->obstacles = wormLevelTemplates(scene);

  addCoinCounter(scene, *spine.canvas);
  scene.createObject("WormWake")->addComponent<WormWake>()->head = head;
  auto* watch = scene.createObject("WormRunWatch")->addComponent<WormRunWatch>();
  watch->head = head;
  watch->cameras = cameras;

  if (settings.autoplay) {
    auto* bot = scene.createObject("WormAutoPlayer")->addComponent<WormAutoPlayer>();
    bot->head = head;
  }
  scene.endBuild();
  return spine.probe();
}

WormReport runWorm(engine::Scene& scene, float maxSeconds, float frameSeconds) {
  WormReport r;
  float playSince = -1.f;
  while (r.seconds < maxSeconds) {
    const auto t0 = std::chrono::steady_clock::now();
    scene.tick(frameSeconds);
    const float ms = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (ms > r.worstFrameMs) {
      r.worstFrameMs = ms;
      r.worstFrame = r.frames;
    }
    r.seconds += frameSeconds;
    ++r.frames;
    if (WormBodyManager* w = WormBodyManager::singleton; w && w->WormBase)
      r.longest = std::max(r.longest, static_cast<int>(w->WormBase->transform().childCount()));
    const GameState s = GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
    if (s == GameState::Play && playSince < 0.f) playSince = r.seconds;
    if (s == GameState::Win && r.finishSeconds == 0.f && playSince >= 0.f) {
      r.finishSeconds = r.seconds - playSince;
      r.winFrame = r.frames;
    }
    if (s == GameState::Lost) {
      r.lost = true;
      break;
    }
    if (s == GameState::WinPass) {
      r.won = true;
      break;
    }
  }
  return r;
}

}  // namespace content
