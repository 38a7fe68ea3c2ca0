// The glass tower of a level-8 race (about 120 flats) broken headless: the worst and the 95th
// percentile frame of the win (budget: 2.5 ms, a sixth of a phone's 16.7 ms frame) and the live
// rigid bodies at the peak; and a whole autoplayed level in simulated seconds per wall-clock second.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/tower_scene.h"
#include "content/race/RaceScene.h"
#include "core/GameStatusManager.h"
#include "engine/Scene.h"

namespace {

using Clock = std::chrono::steady_clock;

void TowerBreakLevel8(benchmark::State& state) {
  std::vector<double> frames;
  int peakBodies = 0, flatCount = 0, winFrames = 0;
  double buildMs = 0.0;
  uint64_t seed = 1;
  for (auto _ : state) {
    engine::MemoryServices services;
    engine::Scene scene(services.services, seed++);
    const auto b0 = Clock::now();
    if (!tower_bench::setUpWin(scene, 8)) {
      state.SkipWithError("the race scene has no podium to win on");
      return;
    }
    buildMs = std::chrono::duration<double, std::milli>(Clock::now() - b0).count();
    flatCount = tower_bench::flats(scene);
    // Until the win screen, at most a minute of game time.
    for (int i = 0; i < 60 * 60 && tower_bench::state() != GameState::WinPass; ++i) {
      const auto t0 = Clock::now();
      scene.tick(tower_bench::kFrame);
      frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      peakBodies = std::max(peakBodies, tower_bench::liveBodies(scene));
      ++winFrames;
    }
    if (tower_bench::state() != GameState::WinPass) state.SkipWithError("the win never reached the win screen");
  }
  state.counters["worst_frame_ms"] = tower_bench::quantile(frames, 1.0);
  state.counters["p95_frame_ms"] = tower_bench::quantile(frames, 0.95);
  state.counters["median_frame_ms"] = tower_bench::quantile(frames, 0.5);
  state.counters["peak_live_bodies"] = peakBodies;
  state.counters["flats"] = flatCount;
  state.counters["win_frames"] = winFrames;
  state.counters["setup_and_tower_build_ms"] = buildMs;
}
BENCHMARK(TowerBreakLevel8)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Level 1 from the first tap to the win screen, played by the autoplayer.
void WholeLevelSimulatedSecondsPerSecond(benchmark::State& state) {
  double simulated = 0.0, wall = 0.0;
  bool won = true;
  for (auto _ : state) {
    engine::MemoryServices services;
    engine::Scene scene(services.services, 1);
    content::buildRaceScene(scene, {.level = 1, .autoplay = true});
    const auto t0 = Clock::now();
    int i = 0;
    for (; i < 120 * 60 && tower_bench::state() != GameState::WinPass && tower_bench::state() != GameState::Lost; ++i)
      scene.tick(tower_bench::kFrame);
    wall += std::chrono::duration<double>(Clock::now() - t0).count();
    simulated += i * static_cast<double>(tower_bench::kFrame);
    won = won && tower_bench::state() == GameState::WinPass;
  }
  state.counters["sim_seconds_per_wall_second"] = wall > 0.0 ? simulated / wall : 0.0;
  state.counters["level_sim_seconds"] = simulated / static_cast<double>(state.iterations());
  if (!won) state.SkipWithError("the autoplayer did not win level 1");
}
BENCHMARK(WholeLevelSimulatedSecondsPerSecond)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
