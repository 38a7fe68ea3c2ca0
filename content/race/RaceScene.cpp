// The drawing race, seen from the runner's side so that the track crosses the screen: tap to start,
// draw rising strokes to climb the obstacles the track builder lays ahead, race four opponents with
// names and flags to the podium. The progress slider follows the runner to the podium's edge.

#include "content/race/RaceScene.h"

#include <algorithm>
#include <cmath>

#include "content/race/RaceAutoPlayer.h"
#include "content/race/GuidanceContent.h"
#include "content/race/RaceFollow.h"
#include "content/race/RaceOpponents.h"
#include "content/race/RacerPace.h"
#include "content/race/RacerRecord.h"
#include "content/race/RacePieces.h"
#include "content/race/RaceRunner.h"
#include "content/common/Environment.h"
#include "content/common/Scaffold.h"
#include "content/race/StepTemplates.h"
#include "content/race/TowerContent.h"
#include "core/GameStatusManager.h"
#include "core/KeyName.h"
#include "drawing/DrawStartPosition.h"
#include "drawing/MouseDraw.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/render/Labels.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "input/QuilloInput.h"
#include "race/AiChangName.h"
#include "race/AiDrawStep.h"
#include "race/BagManager.h"
#include "race/CrowCircle.h"
#include "race/EnviromentMove.h"
#include "race/PlayerAcard.h"
#include "race/PlayerOrder.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

constexpr float kStartBack = 12.f;

/// Hands the autoplayer the climbable parts of every new piece, nearest first, as the track grows.
class RaceAutoFeed : public engine::Component {
 public:
  engine::Handle<RaceAutoPlayer> bot;
  void lateUpdate() override {
    EnviromentMove* track = EnviromentMove::singleton;
    if (!track || !bot) return;
    std::erase_if(fed_, [](const engine::Handle<GameObject>& h) { return !h; });
    for (const auto& piece : track->ostaclesList) {
      GameObject* p = piece.get();
      if (!p || std::any_of(fed_.begin(), fed_.end(), [p](const auto& h) { return h.get() == p; })) continue;
      fed_.emplace_back(p);
      std::vector<GameObject*> parts;
      collect(*p, parts);
      std::sort(parts.begin(), parts.end(), [](GameObject* a, GameObject* b) {
        return a->transform().position().z < b->transform().position().z;
      });
      for (GameObject* o : parts) bot->obstacles.emplace_back(o);
    }
  }

 private:
  static void collect(GameObject& o, std::vector<GameObject*>& out) {
    if (o.layer() == kObstacleLayer && o.getComponent<engine::Renderer>()) out.push_back(&o);
    for (engine::Transform* c : o.transform().children()) collect(c->gameObject(), out);
  }
  std::vector<engine::Handle<GameObject>> fed_;
};

GameObject* block(engine::Scene& s, const char* name, Vec3 centre, Vec3 size, Vec4 colour) {
  GameObject* o = s.createObject(name);
  o->transform().setPosition(centre);
  o->transform().setLocalScale(size);
  o->addComponent<engine::MeshRenderer>(engine::PrimitiveType::Box, colour);
  return o;
}

/// Three levels to a band, four bands round and round: morning sea, meadow hills, sunset sea, cloud
/// kingdom.
EnvironmentPalette racePalette(int level) {
  const int band = ((std::max(level, 1) - 1) / 3) % 4;
  switch (band) {
    case 1: return palettes::meadowHills();
    case 2: return palettes::sunsetSea();
    case 3: return palettes::cloudKingdom();
    default: return palettes::morningSea();
  }
}

void restartRace(engine::Scene&) {
  if (EnviromentMove::singleton) EnviromentMove::singleton->ResetLevel();
}

}  // namespace

std::vector<RacerLine> raceRacers(engine::Scene& scene) {
  std::vector<RacerLine> out;
  const GameState state = GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
  const bool playerWon = state == GameState::Win || state == GameState::WinDance || state == GameState::WinPass;
  for (PlayerAcard* racer : scene.findObjectsOfType<PlayerAcard>()) {
    GameObject& o = racer->gameObject();
    RacerLine line;
    line.name = o.name();
    if (auto* names = o.getComponentInChildren<AiChangName>())
      if (engine::TextLabel* label = names->playerNameText.get()) line.name = label->text;
    line.tag = o.tag();
    line.rank = racer->playerOrder + 1;
    const Vec3 p = o.transform().position();
    auto* record = o.getComponent<RacerRecord>();
    // A racer off the track counts where it left it, not where its fall has carried it.
    const float z = record ? record->lastZ : p.z;
    if (EnviromentMove* track = EnviromentMove::singleton) line.progress = std::clamp(track->ProgressAt(z), 0.f, 1.f);
    auto* animator = o.getComponent<engine::Animator>();
    line.out = record ? record->out : p.y < PlayerAcard::kFallHeight || std::abs(p.x) > kTrackHalfWidth;
    // An opponent reaching the podium after the player's win stands at it without its cheer.
    line.finished = o.compareTag("Player") ? playerWon
                                           : (animator && animator->getBool("IfWin")) || (!line.out && line.progress >= 1.f);
    line.stall = record ? record->longestStall : 0.f;
    out.push_back(std::move(line));
  }
  return out;
}

static SceneProbe buildRace(engine::Scene& scene, const SceneSettings& settings, bool directInput) {
  scene.beginBuild();
  nameRaceLayers(scene);
  // Racers run through one another: only the track and the obstacles stop them.
  auto& physics = scene.system<engine::PhysicsWorld>();
  physics.setLayersCollide(kPlayerLayer, kOpponentLayer, false);
  physics.setLayersCollide(kOpponentLayer, kOpponentLayer, false);
  physics.setLayersCollide(kPlayerLayer, kOpponentStepLayer, false);
  scene.setLayerName(kOpponentStepLayer, "AiStair");

  ScaffoldOptions options;
  // Fed by the direct stroke reader, the race holds no gesture controller.
  options.controller = [directInput](GameObject& holder) -> InputPub* {
    return directInput ? nullptr : holder.addComponent<QuilloInput>();
  };
  options.restart = restartRace;
  options.lightEuler = Vec3(45.f, -60.f, 0.f);
  Scaffold spine = buildScaffold(scene, settings, options);
  spine.camera->backgroundColor = Vec4(0.55f, 0.78f, 0.95f, 1.f);
  // The world round the track: its palette changes with the level band, so levels differ.
  addEnvironment(scene, settings,
                 racePalette(scene.store().getInt(KeyName::Of(scene.services()).levelnumkey, 1)));

  // The start area behind the first piece.
  GameObject* start = block(scene, "StartGround", Vec3(0.f, -0.25f, -kGroundBack - 0.5f * kStartBack),
                            Vec3(2.f * kTrackHalfWidth, 0.5f, kStartBack + 0.2f), Vec4(0.46f, 0.74f, 0.42f, 1.f));
  {
    GameObject* bands = scene.createObject("StartBands");
    addSurfaceStripes(*bands, Vec3(0.f, 0.f, -kGroundBack - 0.5f * kStartBack),
                      engine::Vec2(2.f * kTrackHalfWidth, kStartBack), Vec4(0.46f, 0.74f, 0.42f, 1.f));
  }
  start->setTag("Ground");
  start->addComponent<engine::BoxCollider>(Vec3(1.f));

  // The stroke capture, the player's runner and the start marker ahead of its feet.
  StepTemplates steps = stepTemplates(scene);
  auto* draw = scene.createObject("MouseDraw")->addComponent<MouseDraw>();
  draw->PrintTemplate = steps.step;
  draw->LastPrintTemplate = steps.endStep;
  GameObject* player = scene.instantiate(*runnerTemplate(scene), Vec3(0.f), engine::kIdentity);
  addRacerExtras(*player);
  player->addComponent<RacerRecord>();
  GameObject* marker = scene.createObject("DrawStartPosition");
  marker->addComponent<DrawStartPosition>();
  marker->addComponent<StartMarkerFollow>()->runner = player;
  auto* sideView = spine.camera->gameObject().addComponent<RunnerSideCamera>();
  sideView->runner = player;
  // The win on the podium: the gun and the shots at the tower, the camera's turn, the coin counter.
  addRunnerWin(*player);
  addRaceWinCamera(spine.camera->gameObject(), *player, sideView);
  addCoinCounter(scene, *spine.canvas);
  // The finger's trail, the finger pictures and the first levels' tutorial pause (left out when the
  // bot plays: it needs no teaching, and its runs time the race itself).
  addRaceGuidance(scene, spine, {.directInput = directInput, .tutorial = !settings.autoplay});

  // The opponents, and the node their steps hang from.
  GameObject* aiStairs = scene.createObject("AiStairs");
  const engine::Template* opponent = opponentTemplate(scene);
  for (int i = 0; i < kRaceOpponents; ++i) {
    GameObject* o = scene.instantiate(*opponent, Vec3(0.f, 0.f, 1.f), engine::kIdentity);
    o->setName("Opponent" + std::to_string(i + 1));
    o->getComponent<AiDrawStep>()->aiStairParent = aiStairs;
    // Each its own pace and start place: the field spreads out and the ranking means something.
    o->addComponent<RacerPace>()->startOffset = -kOpponentStartStagger * static_cast<float>(i);
    o->addComponent<RacerRecord>();
  }
  scene.createObject("PlayerOrder")->addComponent<PlayerOrder>();
  // The racers share the middle of the lane: their name tags are laid out on the screen so that
  // they stay readable side by side and keep clear of the HUD.
  scene.createObject("NameTags")->addComponent<RaceNameTags>()->hud = spine.canvas;

  // The track builder.
  GameObject* pieces = scene.createObject("Obstacles");
  auto* track = scene.createObject("EnviromentMove")->addComponent<EnviromentMove>();
  track->obstacleParent = pieces;
  track->obstacles = raceObstacleTemplates(scene);
  track->podiumObstacle = racePodiumTemplate(scene);

  if (settings.autoplay) {
    auto* bot = scene.createObject("RaceAutoPlayer")->addComponent<RaceAutoPlayer>();
    bot->runner = player;
    scene.createObject("AutoFeed")->addComponent<RaceAutoFeed>()->bot = bot;
  }
  scene.endBuild();
  SceneProbe probe = spine.probe();
  probe.racers = [&scene] { return raceRacers(scene); };
  return probe;
}

SceneProbe buildRaceScene(engine::Scene& scene, const SceneSettings& settings) {
  return buildRace(scene, settings, false);
}

SceneProbe buildRaceDirectScene(engine::Scene& scene, const SceneSettings& settings) {
  return buildRace(scene, settings, true);
}

RaceReport runRace(engine::Scene& scene, float maxSeconds) {
  RaceReport r;
  std::vector<BagManager*> bags;
  for (AiDrawStep* ai : scene.findObjectsOfType<AiDrawStep>())
    if (auto* bag = ai->gameObject().getComponentInChildren<BagManager>(true)) bags.push_back(bag);
  std::vector<int> lastCount(bags.size(), 0);
  const PlayerAcard* leader = nullptr;
  constexpr float kFrame = 1.f / 60.f;
  while (r.seconds < maxSeconds) {
    scene.tick(kFrame);
    r.seconds += kFrame;
    for (size_t i = 0; i < bags.size(); ++i) {
      if (bags[i]->bulletsNum < lastCount[i]) r.opponentJumps += lastCount[i] - bags[i]->bulletsNum;
      lastCount[i] = bags[i]->bulletsNum;
    }
    // The crown shows on exactly the racer ranked first.
    int shown = 0;
    bool leaderShown = false;
    // The racers as the ranking keeps them (a walk of the whole scene each frame would cost the
    // run more than the race itself).
    const std::vector<PlayerAcard*> racers =
        PlayerOrder::singleton ? PlayerOrder::singleton->ActiveRacers() : scene.findObjectsOfType<PlayerAcard>();
    for (PlayerAcard* p : racers) {
      if (auto* c = p->gameObject().getComponent<CrowCircle>(); c && c->crown && c->crown->activeSelf()) {
        ++shown;
        leaderShown = leaderShown || p->playerOrder == 0;
      }
      if (p->playerOrder == 0 && GameStatusManager::singleton && GameStatusManager::singleton->IfPlay()) {
        if (leader && leader != p) ++r.leadChanges;
        leader = p;
      }
    }
    ++r.frames;
    if (shown == 1 && leaderShown) ++r.crownFrames;

    EnviromentMove* track = EnviromentMove::singleton;
    const GameState state = GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
    if (state == GameState::Lost) {
      r.lost = true;
      break;
    }
    if (state == GameState::Win || state == GameState::WinDance || state == GameState::WinPass) {
      r.podiumBuilt = r.reachedPodium = true;
      break;
    }
    if (track && track->nowObstacles && track->nowObstacles->compareTag("WinPodium")) {
      r.podiumBuilt = true;
      if (track->Progress() >= 1.f && state == GameState::Play) {
        r.reachedPodium = true;
        break;
      }
    }
  }
  if (EnviromentMove* track = EnviromentMove::singleton) r.piecesBuilt = static_cast<int>(track->ostaclesList.size());
  return r;
}

}  // namespace content
