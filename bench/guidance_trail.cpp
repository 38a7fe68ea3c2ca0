// The finger's dotted trail and the drawing finger.
//
// TrailFrame/N: one frame of a bare scene (game state, gesture controller, the trail with the race's
// dot, the drawing finger) while the finger sweeps N pixels per frame back and forth: 0 is a still
// finger, 80 one dot a frame, 400 five (about 200 dots alive at once, each fading for 0.8 s).
// RaceDrawingFrame/N: one frame of the level-3 race (opponents, physics, track builder and all) while
// the player draws at N pixels per frame: what the guidance adds to a real drawing frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "content/race/GuidanceContent.h"
#include "content/common/HandPicture.h"
#include "content/race/RaceScene.h"
#include "core/GameStatusManager.h"
#include "drawing/DrawTrail.h"
#include "engine/Scene.h"
#include "input/InputManager.h"
#include "input/PlayFingerShow.h"
#include "input/QuilloInput.h"

namespace {

/// Moves finger 0 back and forth along a horizontal line, `speed` pixels a frame.
struct Sweep {
  float x = 200.f, dir = 1.f;
  void step(engine::Input& in, float speed) {
    x += dir * speed;
    if (x > 900.f || x < 180.f) dir = -dir;
    in.touchMove(0, {x, 700.f});
  }
};

void TrailFrame(benchmark::State& state) {
  const float speed = static_cast<float>(state.range(0));
  engine::MemoryServices services;
  engine::Scene scene(services.services);
  scene.beginBuild();
  engine::GameObject* managers = scene.createObject("Managers");
  auto* gsm = managers->addComponent<GameStatusManager>();
  managers->addComponent<InputManager>();
  scene.createObject("Controller")->addComponent<QuilloInput>();
  engine::GameObject* canvas = scene.createObject("Canvas");
  canvas->addComponent<DrawTrail>()->PrintTemplateUiTail = content::trailDotTemplate(scene);
  content::pointingHand(scene, "Finger", canvas, 0.6f)->addComponent<PlayFingerShow>();
  scene.endBuild();
  scene.tick(0.02f);
  gsm->gameState = GameState::Play;
  scene.input().touchDown(0, {200.f, 700.f});
  scene.tick(0.02f);
  Sweep sweep;
  for (int i = 0; i < 60; ++i) {  // fill the trail to its steady size
    sweep.step(scene.input(), speed);
    scene.tick(0.02f);
  }
  for (auto _ : state) {
    sweep.step(scene.input(), speed);
    scene.tick(0.02f);
  }
  state.counters["dots"] = static_cast<double>(DrawTrail::singleTon->transform().children().size());
}
BENCHMARK(TrailFrame)->Arg(0)->Arg(80)->Arg(400)->Unit(benchmark::kMicrosecond);

void RaceDrawingFrame(benchmark::State& state) {
  const float speed = static_cast<float>(state.range(0));
  engine::MemoryServices services;
  engine::Scene scene(services.services, 1);
  content::SceneSettings settings;
  settings.level = 3;
  content::buildRaceScene(scene, settings);
  engine::Input& in = scene.input();
  for (int i = 0; i < 10; ++i) scene.tick(1.f / 60.f);
  in.touchDown(5, {540.f, 700.f});  // the tap that starts the race
  scene.tick(1.f / 60.f);
  in.touchUp(5, {540.f, 700.f});
  scene.tick(1.f / 60.f);
  in.touchDown(0, {200.f, 700.f});
  scene.tick(1.f / 60.f);
  Sweep sweep;
  int frame = 0;
  for (auto _ : state) {
    // Half-second strokes: each new one clears the last one's steps, as a player's would.
    if (++frame % 30 == 0) {
      in.touchUp(0, {sweep.x, 700.f});
      scene.tick(1.f / 60.f);
      in.touchDown(0, {sweep.x, 700.f});
    }
    sweep.step(in, speed);
    scene.tick(1.f / 60.f);
    // Keep the race going: a lost level would stop the drawing being measured.
    GameStatusManager* gsm = GameStatusManager::singleton;
    if (gsm->gameState != GameState::Play) {
      gsm->ResumeGame();
      gsm->gameState = GameState::Play;
    }
  }
}
BENCHMARK(RaceDrawingFrame)->Arg(0)->Arg(80)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
