// The cube tower, headless, played by the autoplayer.
//
// CubesLevel10: the whole level-10 course (the longest), built and autoplayed in 1/60 s frames until
// the runner wins or loses (at most 90 s); sim_per_wall is simulated seconds per wall-clock second,
// worst_frame_ms the longest single frame seen. BusyFrame times one frame in which a loose cube
// spawns, a bomb is caught and a wall's stack knocks three column cubes off at once.
//
// `cubes_level --sweep [SEEDS [LAST]]` instead plays levels 1 to LAST (default 20) with SEEDS seeds
// each (default 3) and prints, per level, the share of runs won.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bench/level_sweep.h"
#include "content/cubes/CubesCourse.h"
#include "content/cubes/CubesScene.h"
#include "core/GameStatusManager.h"
#include "core/LevelObject.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "modes/collectslice/CubePlayerAcard.h"
#include "modes/pushbounce/BaseCube.h"
#include "modes/pushbounce/BounceCube.h"

namespace {

struct Cubes {
  engine::MemoryServices services;
  std::unique_ptr<engine::Scene> scene;
  Cubes(int level, uint64_t seed, bool autoplay = true) {
    scene = std::make_unique<engine::Scene>(services.services, seed);
    content::SceneSettings settings;
    settings.level = level;
    settings.autoplay = autoplay;
    content::buildCubesScene(*scene, settings);
    scene->tick(1.f / 60.f);
  }
};

void CubesLevel10(benchmark::State& state) {
  double simulated = 0.0, worst = 0.0;
  uint64_t seed = 1;
  int won = 0, runs = 0;
  for (auto _ : state) {
    Cubes c(10, seed++);
    const content::CubesReport r = content::runCubes(*c.scene, 90.f);
    simulated += r.seconds;
    worst = std::max(worst, r.worstFrameMs);
    won += r.won;
    ++runs;
  }
  state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["worst_frame_ms"] = worst;
  state.counters["won_share"] = runs ? static_cast<double>(won) / runs : 0.0;
}
BENCHMARK(CubesLevel10)->Unit(benchmark::kMillisecond)->Iterations(6);

void BusyFrame(benchmark::State& state) {
  double worst = 0.0;
  for (auto _ : state) {
    Cubes c(10, 7, false);
    engine::Scene& s = *c.scene;
    auto* level = s.findObjectOfType<content::CubesLevel>();
    // A stack of three or more on the course, and a column one taller in front of it.
    const content::CubesWallLayout* wall = nullptr;
    int stack = 0;
    for (const auto& w : level->layout().walls)
      for (int i = 0; i < content::kWallStacks && !wall; ++i)
        if (w.heights[static_cast<size_t>(i)] >= 3) {
          wall = &w;
          stack = i;
        }
    const int height = wall->heights[static_cast<size_t>(stack)];
    engine::GameObject* course = level->view().course.get();
    auto* spawner = course->getComponent<LevelObject>();
    // The column built while the level waits (nothing is caught by touch, no sensor watches).
    for (int guard = 0; guard < 80 && BaseCube::GetMaxBaseCube(s)->index < height; ++guard) {
      engine::Handle<BounceCube> b = spawner->CreateCubeObject()->getComponent<BounceCube>();
      s.tick(1.f / 60.f);
      if (BounceCube* cube = b.get()) cube->GetCube();
      s.tick(1.f / 60.f);
    }
    CubePlayerAcard* runner = level->character();
    runner->transform().setPosition({content::cubesStackX(stack), runner->transform().position().y, wall->z - 3.5f});
    s.tick(1.f / 60.f);  // the column settles under the character
    engine::Handle<BounceCube> bomb = s.instantiate(*s.findTemplate("Bomb"), runner->transform().position() + engine::Vec3(0.f, 4.f, 0.f),
                                     engine::kIdentity, &course->transform())
                           ->getComponent<BounceCube>();
    runner->transform().translate({0.f, 0.f, 1.5f});  // the column's front in the wall's rays
    for (int i = 0; i < 10; ++i) s.tick(1.f / 60.f);  // each cube follows the one above a frame later
    GameStatusManager::singleton->gameState = GameState::Play;
    const auto t0 = std::chrono::steady_clock::now();
    spawner->CreateCube();
    if (BounceCube* b = bomb.get()) b->BombObj();
    s.tick(1.f / 60.f);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    int knocked = 0;
    for (BaseCube* cube : BaseCube::GetAllBaseCube(s)) knocked += cube->ifKnockWall;
    if (knocked < 3) state.SkipWithError("the wall did not knock three cubes");
    worst = std::max(worst, took);
    state.SetIterationTime(took);
  }
  state.counters["worst_frame_ms"] = worst * 1000.0;
}
BENCHMARK(BusyFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return bench_level::main(argc, argv, [](int level, uint64_t seed) {
    Cubes run(level, seed);
    return bench_level::Outcome(content::runCubes(*run.scene, 120.f));
  });
}
