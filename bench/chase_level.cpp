// The crystal chase, headless.
//
// ChaseLevel20: a level-20 chase (eight crystals, two chasers running the hand-made pursuer, the
// autoplayer walking the hero), built and played in 1/60 s frames until it is won or lost (at most
// 60 s); sim_per_wall is simulated seconds per wall-clock second, worst_frame_ms the slowest frame.
// ChaseTrainingEpisodes: training episodes of 15 s (the scripted chaser against the evader) on one
// core; episode_seconds_per_second is the training throughput per core.
//
// `chase_level --sweep [SEEDS [LAST [shipped|pursuer]]]` plays levels 1 to LAST (default 20) with
// SEEDS seeds each (default 3) against the chasers given (default: the pursuer; "shipped": the game's
// own policy, or its fallback) and prints the autoplayer's share of wins per level.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "content/chase/ChaseScene.h"
#include "content/chase/ChaseTraining.h"
#include "core/GameStatusManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/agents/AgentLoop.h"
#include "engine/agents/Policy.h"

namespace {

struct Chase {
  engine::MemoryServices services;
  std::unique_ptr<engine::Scene> scene;
  Chase(int level, uint64_t seed, bool pursuer) {
    scene = std::make_unique<engine::Scene>(services.services, seed);
    content::SceneSettings settings;
    settings.level = level;
    settings.autoplay = true;
    content::buildChaseScene(*scene, settings);
    if (pursuer) scene->system<engine::AgentLoop>().setPolicy(std::make_shared<const engine::Policy>(content::handPursuer()));
  }
};

void ChaseLevel20(benchmark::State& state) {
  engine::log::setQuietErrors(true);
  double simulated = 0.0, worst = 0.0;
  uint64_t seed = 1;
  for (auto _ : state) {
    Chase chase(20, seed++, true);
    for (int frame = 0; frame < 60 * 60; ++frame) {
      const auto t0 = std::chrono::steady_clock::now();
      chase.scene->tick(1.f / 60.f);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      worst = std::max(worst, ms);
      simulated += 1.0 / 60.0;
      const GameState s = GameStatusManager::singleton->gameState;
      if (s == GameState::WinPass || s == GameState::Lost) break;
    }
  }
  state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(ChaseLevel20)->Unit(benchmark::kMillisecond)->Iterations(10);

void ChaseTrainingEpisodes(benchmark::State& state) {
  double simulated = 0.0;
  uint64_t seed = 1;
  for (auto _ : state) {
    const content::ChaseEpisode e = content::runChaseEpisode(nullptr, content::ChaseBrain::Scripted, seed++, 15.f);
    simulated += e.seconds;
  }
  state.counters["episode_seconds_per_second"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(ChaseTrainingEpisodes)->Unit(benchmark::kMillisecond)->Iterations(40);

int sweep(int seeds, int lastLevel, bool pursuer) {
  engine::log::setQuietErrors(true);
  std::printf("level  won  caught  fell  timeout  share  mean_s\n");
  int allWon = 0, all = 0;
  for (int level = 1; level <= lastLevel; ++level) {
    int won = 0, caught = 0, fell = 0, timeout = 0;
    double seconds = 0.0;
    for (int s = 1; s <= seeds; ++s) {
      Chase chase(level, static_cast<uint64_t>(s), pursuer);
      const content::ChaseReport r = content::runChase(*chase.scene, 90.f);
      won += r.won;
      caught += r.caught;
      fell += r.fell;
      timeout += !r.won && !r.lost;
      seconds += r.seconds;
    }
    allWon += won;
    all += seeds;
    std::printf("%5d  %3d  %6d  %4d  %7d  %4.0f%%  %6.1f\n", level, won, caught, fell, timeout, 100.0 * won / seeds,
                seconds / seeds);
    std::fflush(stdout);
  }
  std::printf("all    %d/%d  %.1f%%\n", allWon, all, 100.0 * allWon / std::max(1, all));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--sweep") == 0)
    return sweep(argc >= 3 ? std::atoi(argv[2]) : 3, argc >= 4 ? std::atoi(argv[3]) : 20,
                 !(argc >= 5 && std::string(argv[4]) == "shipped"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
