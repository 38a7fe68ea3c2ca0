// The joystick arena, headless, played by the autoplayer.
//
// ArenaLevel20: a level-20 round on the crystal island (nine crystals, four fast bars), built and
// played in 1/60 s frames until it is won or lost (at most the round's 60 s); sim_per_wall is
// simulated seconds per wall-clock second, worst_frame_ms the slowest frame of all rounds run.
//
// `arena_level --sweep [SEEDS [LAST]]` instead plays levels 1 to LAST (default 20) with SEEDS seeds
// each (default 3) and prints, per level, the share of rounds the autoplayer won (and how many layouts
// found room for fewer crystals than the level asks).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "content/arena/ArenaLayouts.h"
#include "content/arena/ArenaScene.h"
#include "core/GameStatusManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

struct Arena {
  engine::MemoryServices services;
  std::unique_ptr<engine::Scene> scene;
  Arena(int level, uint64_t seed) {
    scene = std::make_unique<engine::Scene>(services.services, seed);
    content::SceneSettings settings;
    settings.level = level;
    settings.autoplay = true;
    content::buildArenaScene(*scene, settings);
  }
};

void ArenaLevel20(benchmark::State& state) {
  double simulated = 0.0, worst = 0.0;
  uint64_t seed = 1;
  for (auto _ : state) {
    Arena arena(20, seed++);
    for (int frame = 0; frame < 61 * 60; ++frame) {
      const auto t0 = std::chrono::steady_clock::now();
      arena.scene->tick(1.f / 60.f);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      if (ms > worst && std::getenv("ARENA_WORST")) std::fprintf(stderr, "frame %d: %.3f ms\n", frame, ms);
      worst = std::max(worst, ms);
      simulated += 1.0 / 60.0;
      const GameState s = GameStatusManager::singleton->gameState;
      if (s == GameState::WinPass || s == GameState::Lost) break;
    }
  }
  state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(ArenaLevel20)->Unit(benchmark::kMillisecond)->Iterations(10);

int sweep(int seeds, int lastLevel) {
  engine::log::setQuietErrors(true);
  std::printf("level  won  lost  timeout  share  mean_s  short_layouts\n");
  int allWon = 0, all = 0;
  for (int level = 1; level <= lastLevel; ++level) {
    int won = 0, lost = 0, timeout = 0, shortLayouts = 0;
    double seconds = 0.0;
    for (int s = 1; s <= seeds; ++s) {
      Arena arena(level, static_cast<uint64_t>(s));
      const content::ArenaReport r = content::runArena(*arena.scene, 70.f);
      won += r.won;
      lost += r.lost;
      timeout += !r.won && !r.lost;
      seconds += r.seconds;
      shortLayouts += r.total < content::arenaLevelPlan(level).crystals;
    }
    allWon += won;
    all += seeds;
    std::printf("%5d  %3d  %4d  %7d  %4.0f%%  %6.1f  %13d\n", level, won, lost, timeout, 100.0 * won / seeds,
                seconds / seeds, shortLayouts);
    std::fflush(stdout);
  }
  std::printf("all    %d/%d  %.1f%%\n", allWon, all, 100.0 * allWon / std::max(1, all));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--sweep") == 0)
    return sweep(argc >= 3 ? std::atoi(argv[2]) : 3, argc >= 4 ? std::atoi(argv[3]) : 20);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
