// Swords and fruits, headless, played by the autoplayer.
//
// SwordsLevel10: the whole level-10 course (the longest), built and autoplayed in 1/60 s frames until
// the runner wins or loses (at most 90 s); sim_per_wall is simulated seconds per wall-clock second,
// worst_frame_ms the longest single frame seen. RingOf60 times one frame in which the ring is rebuilt
// with 60 swords; FruitWallCut the 90 frames (1.5 s) in which 24 swords fly at a wall of 24 apples
// and cut them, with the worst of those frames.
//
// `swords_level --sweep [SEEDS [LAST]]` instead plays levels 1 to LAST (default 20) with SEEDS seeds
// each (default 3) and prints, per level, the share of runs won.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bench/level_sweep.h"
#include "content/swords/SwordsCourse.h"
#include "content/swords/SwordsScene.h"
#include "core/GameStatusManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "modes/collectslice/FruitsWall.h"
#include "modes/collectslice/SwordsPlayerAcard.h"

namespace {

struct Swords {
  engine::MemoryServices services;
  std::unique_ptr<engine::Scene> scene;
  Swords(int level, uint64_t seed, bool autoplay = true) {
    scene = std::make_unique<engine::Scene>(services.services, seed);
    content::SceneSettings settings;
    settings.level = level;
    settings.autoplay = autoplay;
    content::buildSwordsScene(*scene, settings);
    scene->tick(1.f / 60.f);
  }
};

void SwordsLevel10(benchmark::State& state) {
  double simulated = 0.0, worst = 0.0;
  uint64_t seed = 1;
  int won = 0, runs = 0;
  for (auto _ : state) {
    Swords s(10, seed++);
    const content::SwordsReport r = content::runSwords(*s.scene, 90.f);
    simulated += r.seconds;
    worst = std::max(worst, r.worstFrameMs);
    won += r.won;
    ++runs;
  }
  state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["worst_frame_ms"] = worst;
  state.counters["won_share"] = runs ? static_cast<double>(won) / runs : 0.0;
}
BENCHMARK(SwordsLevel10)->Unit(benchmark::kMillisecond)->Iterations(5);

void RingOf60(benchmark::State& state) {
  Swords s(10, 3, false);
  auto* runner = s.scene->findObjectOfType<SwordsPlayerAcard>();
  for (auto _ : state) {
    runner->i_sword_num = 60;
    runner->ResetSword(runner->i_sword_num);
    s.scene->tick(1.f / 60.f);
  }
}
BENCHMARK(RingOf60)->Unit(benchmark::kMicrosecond);

void FruitWallCut(benchmark::State& state) {
  double worst = 0.0;
  for (auto _ : state) {
    Swords s(20, 5, false);
    auto* runner = s.scene->findObjectOfType<SwordsPlayerAcard>();
    GameStatusManager::singleton->gameState = GameState::Play;
    runner->i_sword_num = 30;
    runner->ResetSword(runner->i_sword_num);
    s.scene->tick(1.f / 60.f);
    FruitsWall* wall = nullptr;
    for (FruitsWall* w : s.scene->findObjectsOfType<FruitsWall>())
      if (!wall || w->GetAllFruit().size() > wall->GetAllFruit().size()) wall = w;
    // Bring the wall to the runner, so the swords reach it as in play.
    wall->transform().setPosition(runner->transform().position() + engine::Vec3(0.f, 0.f, 8.f));
    s.scene->tick(1.f / 60.f);
    double total = 0.0;
    runner->FlyToFruits(wall->GetAllFruit());
    for (int i = 0; i < 90; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      s.scene->tick(1.f / 60.f);
      const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      worst = std::max(worst, took);
      total += took;
    }
    state.SetIterationTime(total);
  }
  state.counters["worst_frame_ms"] = worst * 1000.0;
}
BENCHMARK(FruitWallCut)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return bench_level::main(argc, argv, [](int level, uint64_t seed) {
    Swords run(level, seed);
    return bench_level::Outcome(content::runSwords(*run.scene, 120.f));
  });
}
