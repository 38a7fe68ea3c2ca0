#pragma once
// What the whole-level benchmarks of the modes share: a fresh level played to its end by its
// autoplayer (content::runToEnd), the sweep of levels x seeds that prints each level's share of wins (the
// autoplayer's win share for the notes), and the main() that runs the sweep with
// `--sweep [SEEDS [LAST]]` and the benchmarks otherwise.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "content/common/LevelRun.h"
#include "content/common/Scaffold.h"
#include "core/GameStatusManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace bench_level {

/// How one run ended.
using Outcome = content::LevelRun;

/// A mode's scene builder (content/<mode>/<Mode>Scene.h).
using BuildScene = content::SceneProbe (*)(engine::Scene&, const content::SceneSettings&);

/// A fresh scene of the mode at this level and seed, played by its autoplayer to its end.
inline Outcome playBuilt(BuildScene build, int level, uint64_t seed, float maxSeconds, int settleFrames = 1) {
  engine::MemoryServices services;
  engine::Scene scene(services.services, seed);
  content::SceneSettings settings;
  settings.level = level;
  settings.autoplay = true;
  build(scene, settings);
  return content::runToEnd(scene, maxSeconds, settleFrames);
}

/// Whole levels, one seed per iteration: sim_per_wall (simulated seconds per wall-clock second),
/// worst_frame_ms (every frame of every run), worst_play_frame_ms (after the first settleFrames),
/// won (runs that reached the win screen). A short warm-up run first makes the shared meshes and
/// graphs that are built on first use.
inline void levelBench(benchmark::State& state, BuildScene build, int level, float maxSeconds, int settleFrames) {
  double simulated = 0.0, worst = 0.0, worstPlay = 0.0;
  int won = 0;
  uint64_t seed = 1;
  playBuilt(build, level, 99, 5.f, settleFrames);
  for (auto _ : state) {
    const Outcome o = playBuilt(build, level, seed++, maxSeconds, settleFrames);
    simulated += o.seconds;
    worst = std::max(worst, o.worstFrameMs);
    worstPlay = std::max(worstPlay, o.worstLaterFrameMs);
    won += o.won;
  }
  state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["worst_frame_ms"] = worst;
  state.counters["worst_play_frame_ms"] = worstPlay;
  state.counters["won"] = won;
}

/// The next button's restart of a level played for three seconds, and the frame after it.
inline void restartBench(benchmark::State& state, BuildScene build, int level) {
  engine::MemoryServices services;
  engine::Scene scene(services.services, 4);
  build(scene, {.level = level, .autoplay = true});
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 180; ++i) scene.tick(1.f / 60.f);
    state.ResumeTiming();
    scene.runAction(content::kRestartAction);
    scene.tick(1.f / 60.f);
  }
}

/// One run of a level with a seed, played by the mode's autoplayer.
using RunLevel = std::function<Outcome(int level, uint64_t seed)>;

/// Levels 1..lastLevel x seeds 1..seeds: a line per level (won, lost, timed out, share, mean
/// seconds of a run), then the share over all.
inline int sweep(const RunLevel& run, int seeds, int lastLevel) {
  engine::log::setQuietErrors(true);
  std::printf("level  won  lost  timeout  share  mean_s\n");
  int allWon = 0, all = 0;
  for (int level = 1; level <= lastLevel; ++level) {
    int won = 0, lost = 0, timeout = 0;
    double seconds = 0.0;
    for (int s = 1; s <= seeds; ++s) {
      const Outcome o = run(level, static_cast<uint64_t>(s));
      won += o.won;
      lost += o.lost;
      timeout += !o.won && !o.lost;
      seconds += o.seconds;
    }
    allWon += won;
    all += seeds;
    std::printf("%5d  %3d  %4d  %7d  %4.0f%%  %6.1f\n", level, won, lost, timeout, 100.0 * won / std::max(1, seeds),
                seconds / std::max(1, seeds));
    std::fflush(stdout);
  }
  std::printf("all    %d of %d won (%.1f%%)\n", allWon, all, 100.0 * allWon / std::max(1, all));
  return 0;
}

/// `--sweep [SEEDS [LAST]]` sweeps (3 seeds, levels 1-20 unless told), anything else runs the
/// benchmarks.
inline int main(int argc, char** argv, const RunLevel& run) {
  if (argc >= 2 && std::strcmp(argv[1], "--sweep") == 0)
    return sweep(run, argc >= 3 ? std::atoi(argv[2]) : 3, argc >= 4 ? std::atoi(argv[3]) : 20);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_level
