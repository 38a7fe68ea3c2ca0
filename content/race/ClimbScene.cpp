// The climb: the runner on a flat track toward three obstacles of rising height, seen from the side
// so that the track crosses the screen. Tap to start; draw a rising stroke before each obstacle and
// the runner climbs the steps and jumps off the top. The progress slider follows the runner to the
// finish line; at the far end a barrier holds the runner, still playing.

#include "content/race/ClimbScene.h"

#include <algorithm>

#include "content/race/RaceAutoPlayer.h"
#include "content/race/RaceFollow.h"
#include "content/race/RaceRunner.h"
#include "content/common/Environment.h"
#include "content/common/Scaffold.h"
#include "content/race/StepTemplates.h"
#include "core/LevelManager.h"
#include "core/LevelShow.h"
#include "drawing/DrawStartPosition.h"
#include "drawing/MouseDraw.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "input/QuilloInput.h"
#include "race/PlayerAcard.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

constexpr float kTrackHalfWidth = 2.6f;
constexpr float kTrackStartZ = -8.f;
constexpr float kTrackEndZ = kClimbFinishZ + 6.f;

/// Fills the progress slider with the runner's way from the start to the finish line.
class ClimbProgress : public engine::Component {
 public:
  engine::Handle<GameObject> runner;
  void update() override {
    GameObject* r = runner.get();
    if (!r || !LevelShow::singleton) return;
    LevelShow::singleton->SetSliderValue(std::clamp(r->transform().position().z / kClimbFinishZ, 0.f, 1.f));
  }
};

GameObject* block(engine::Scene& s, const char* name, Vec3 centre, Vec3 size, Vec4 colour, bool solid) {
  GameObject* o = s.createObject(name);
  o->transform().setPosition(centre);
  o->transform().setLocalScale(size);
  o->addComponent<engine::MeshRenderer>(engine::PrimitiveType::Box, colour);
  if (solid) o->addComponent<engine::BoxCollider>(Vec3(1.f));
  return o;
}

void restartClimb(engine::Scene& scene) {
  if (LevelManager::singleston) LevelManager::singleston->ReStartLevel();
  if (MouseDraw::singleTon) MouseDraw::singleTon->ClearStair();
  for (PlayerAcard* racer : scene.findObjectsOfType<PlayerAcard>()) racer->Reset();
}

}  // namespace

const std::vector<ClimbObstacle>& climbObstacles() {
  static const std::vector<ClimbObstacle> obstacles = {{11.f, 0.6f, 1.6f}, {22.f, 0.9f, 1.6f}, {33.f, 1.2f, 1.6f}};
  return obstacles;
}

SceneProbe buildClimbScene(engine::Scene& scene, const SceneSettings& settings) {
  scene.beginBuild();
  nameRaceLayers(scene);
  ScaffoldOptions options;
  options.controller = [](GameObject& holder) -> InputPub* { return holder.addComponent<QuilloInput>(); };
  options.restart = restartClimb;
  options.lightEuler = Vec3(45.f, -60.f, 0.f);
  Scaffold spine = buildScaffold(scene, settings, options);
  spine.camera->backgroundColor = Vec4(0.55f, 0.78f, 0.95f, 1.f);
  addEnvironment(scene, settings, palettes::morningSea());

  // The track, its side stripes and the finish.
  GameObject* ground = block(scene, "Ground", Vec3(0.f, -0.25f, 0.5f * (kTrackStartZ + kTrackEndZ)),
                             Vec3(2.f * kTrackHalfWidth, 0.5f, kTrackEndZ - kTrackStartZ), Vec4(0.45f, 0.72f, 0.4f, 1.f),
                             true);
  ground->setTag("Ground");
  for (float x : {-kTrackHalfWidth + 0.1f, kTrackHalfWidth - 0.1f})
    block(scene, "Stripe", Vec3(x, 0.005f, 0.5f * (kTrackStartZ + kTrackEndZ)), Vec3(0.2f, 0.01f, kTrackEndZ - kTrackStartZ),
          Vec4(0.95f, 0.95f, 0.9f, 1.f), false);
  for (int i = 0; i < 8; ++i)
    block(scene, "FinishCheck", Vec3(-kTrackHalfWidth + (i + 0.5f) * kTrackHalfWidth / 4.f, 0.006f, kClimbFinishZ),
          Vec3(kTrackHalfWidth / 4.f, 0.012f, 0.6f), i % 2 ? Vec4(0.1f, 0.1f, 0.1f, 1.f) : Vec4(1.f), false);
  block(scene, "Barrier", Vec3(0.f, 0.6f, kTrackEndZ - 0.3f), Vec3(2.f * kTrackHalfWidth, 1.2f, 0.4f),
        Vec4(0.85f, 0.85f, 0.9f, 1.f), true);

  // Scenery beyond the far side of the track: a row of blocks of a few heights and colours.
  const Vec4 houseColours[] = {{0.95f, 0.85f, 0.7f, 1.f}, {0.75f, 0.85f, 0.95f, 1.f}, {0.95f, 0.75f, 0.75f, 1.f},
                               {0.8f, 0.92f, 0.75f, 1.f}};
  const float houseHeights[] = {3.f, 5.f, 2.2f, 4.f, 6.f, 2.8f};
  int house = 0;
  for (float z = kTrackStartZ; z < kTrackEndZ + 16.f; z += 6.f, ++house) {
    const float h = 1.6f * houseHeights[house % 6];
    block(scene, "House", Vec3(-22.f - (house % 3) * 2.f, 0.5f * h - 0.5f, z), Vec3(4.f, h, 4.5f),
          houseColours[house % 4], false);
  }
  block(scene, "Field", Vec3(0.f, -0.55f, 0.5f * (kTrackStartZ + kTrackEndZ)), Vec3(80.f, 0.1f, 140.f),
        Vec4(0.62f, 0.82f, 0.5f, 1.f), false);

  // Obstacles: solid blocks on the "Obstacle" layer, which the runner's bounce fan sees.
  std::vector<engine::Handle<GameObject>> obstacleHandles;
  const Vec4 obstacleColours[] = {{0.9f, 0.35f, 0.3f, 1.f}, {0.85f, 0.3f, 0.5f, 1.f}, {0.6f, 0.3f, 0.8f, 1.f}};
  int n = 0;
  for (const ClimbObstacle& o : climbObstacles()) {
    GameObject* b = block(scene, "Obstacle", Vec3(0.f, 0.5f * o.height, o.z + 0.5f * o.depth),
                          Vec3(2.f * kTrackHalfWidth, o.height, o.depth), obstacleColours[n++ % 3], true);
    b->setLayer(kObstacleLayer);
    obstacleHandles.emplace_back(b);
  }

  // The stroke capture and its start marker.
  StepTemplates steps = stepTemplates(scene);
  GameObject* drawer = scene.createObject("MouseDraw");
  auto* draw = drawer->addComponent<MouseDraw>();
  draw->PrintTemplate = steps.step;
  draw->LastPrintTemplate = steps.endStep;

  // The runner, with the marker riding ahead of its feet and the camera at its side.
  GameObject* runner = scene.instantiate(*runnerTemplate(scene), Vec3(0.f), engine::kIdentity);
  runner->getComponent<PlayerAcard>()->playerOrder = 0;  // the only racer leads
  GameObject* marker = scene.createObject("DrawStartPosition");
  marker->addComponent<DrawStartPosition>();
  marker->addComponent<StartMarkerFollow>()->runner = runner;
  spine.camera->gameObject().addComponent<RunnerSideCamera>()->runner = runner;
  spine.managers->addComponent<ClimbProgress>()->runner = runner;

  if (settings.autoplay) {
    auto* bot = scene.createObject("RaceAutoPlayer")->addComponent<RaceAutoPlayer>();
    bot->runner = runner;
    bot->obstacles = obstacleHandles;
  }
  scene.endBuild();
  return spine.probe();
}

}  // namespace content
