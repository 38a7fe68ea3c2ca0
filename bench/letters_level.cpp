// The letter race, headless, played by the autoplayer.
//
// LettersLevel20: a level-20 letter race (the longest run-up, a sign every 1.2 s, the last row of 8
// signs swiped into the glass tower), built and simulated in 1/60 s frames until the win screen
// shows, the level is lost or 90 s pass. The counter sim_per_wall is simulated seconds per wall-clock
// second; worst_frame_ms is the slowest single frame seen over all iterations (the first frames
// included), worst_play_frame_ms the slowest after the first two (the scene's first frame, and the
// next, in which the podium's glass tower of 100 and more flats is built).
//
// LettersRestart: the next button's restart of a level-20 letter race and the frame after it.
//
// `letters_level --sweep [SEEDS [LAST]]` instead plays levels 1 to LAST (default 20) with SEEDS
// seeds each (default 3) and prints, per level, how many runs reached the win screen.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "content/letters/LettersScene.h"
#include "content/common/Scaffold.h"
#include "core/GameStatusManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

struct Outcome {
  bool won = false, lost = false;
  float seconds = 0.f;
  double worstFrameMs = 0.0;      // every frame, the first (the run-up and the tower are built) included
  double worstPlayFrameMs = 0.0;  // every frame after the first two (the tower is built in the second)
};

Outcome play(int level, uint64_t seed, float maxSeconds) {
  engine::MemoryServices services;
  engine::Scene scene(services.services, seed);
  content::SceneSettings settings;
  settings.level = level;
  settings.autoplay = true;
  content::buildLettersScene(scene, settings);
  Outcome o;
  constexpr float kFrame = 1.f / 60.f;
  while (o.seconds < maxSeconds) {
    const auto t0 = std::chrono::steady_clock::now();
    scene.tick(kFrame);
    const auto t1 = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    o.worstFrameMs = std::max(o.worstFrameMs, ms);
    if (o.seconds > 1.5f / 60.f) o.worstPlayFrameMs = std::max(o.worstPlayFrameMs, ms);
    o.seconds += kFrame;
    const GameState s = GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
    if (s == GameState::WinPass) {
      o.won = true;
      break;
    }
    if (s == GameState::Lost) {
      o.lost = true;
      break;
    }
  }
  return o;
}

void LettersLevel20(benchmark::State& state) {
  double simulated = 0.0, worst = 0.0, worstPlay = 0.0;
  int won = 0;
  uint64_t seed = 1;
  play(20, 99, 5.f);  // warm-up: the shared meshes and graphs are made on first use
  for (auto _ : state) {
    const Outcome o = play(20, seed++, 90.f);
    simulated += o.seconds;
    worst = std::max(worst, o.worstFrameMs);
    worstPlay = std::max(worstPlay, o.worstPlayFrameMs);
    won += o.won;
  }
  state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["worst_frame_ms"] = worst;
  state.counters["worst_play_frame_ms"] = worstPlay;
  state.counters["won"] = won;
}
BENCHMARK(LettersLevel20)->Unit(benchmark::kMillisecond)->Iterations(5);

// One restart of a level-20 letter race that has been played for a few seconds: the next button's
// action (the signs cleared, the run-up and podium with its glass tower built again) and the frame after it.
void LettersRestart(benchmark::State& state) {
  engine::MemoryServices services;
  engine::Scene scene(services.services, 4);
  content::buildLettersScene(scene, {.level = 20, .autoplay = true});
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 180; ++i) scene.tick(1.f / 60.f);
    state.ResumeTiming();
    scene.runAction(content::kRestartAction);
    scene.tick(1.f / 60.f);
  }
}
BENCHMARK(LettersRestart)->Unit(benchmark::kMillisecond)->Iterations(20);

int sweep(int seeds, int lastLevel) {
  engine::log::setQuietErrors(true);
  std::printf("level  won  lost  timeout  share  mean_s\n");
  int allWon = 0, all = 0;
  for (int level = 1; level <= lastLevel; ++level) {
    int won = 0, lost = 0, timeout = 0;
    float seconds = 0.f;
    for (int s = 1; s <= seeds; ++s) {
      const Outcome o = play(level, static_cast<uint64_t>(s), 120.f);
      won += o.won;
      lost += o.lost;
      timeout += !o.won && !o.lost;
      seconds += o.seconds;
    }
    allWon += won;
    all += seeds;
    std::printf("%5d  %3d  %4d  %7d  %4.0f%%  %6.1f\n", level, won, lost, timeout, 100.0 * won / seeds,
                seconds / static_cast<float>(seeds));
    std::fflush(stdout);
  }
  std::printf("all    %d of %d won (%.0f%%)\n", allWon, all, 100.0 * allWon / std::max(1, all));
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
