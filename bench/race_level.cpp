// The drawing race, headless, played by the autoplayer.
//
// RaceLevel8: a level-8 race (the widest mix of pieces and the longest track), built and simulated in
// 1/60 s frames until the runner reaches the podium, loses, or 90 s pass; the counter sim_per_wall is
// simulated seconds per wall-clock second. Ranking, Sensing and TrackBuilder time one frame's work of
// each part inside a running race: the ranking pass over five racers, one opponent's ray fan, and the
// builder's per-frame check (TrackBuilderAttach: attaching one piece, which builds its template).
//
// `race_level --sweep [SEEDS [LAST]]` instead plays levels 1 to LAST (default 8) with SEEDS seeds each
// (default 10) and
// prints, per level, the share of runs in which the runner reached the podium.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "content/race/RaceScene.h"
#include "core/GameState.h"
#include "core/GameStatusManager.h"
#include "engine/FileStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "race/AiRayObstacle.h"
#include "race/EnviromentMove.h"
#include "race/PlayerOrder.h"

namespace {

struct Race {
  engine::MemoryServices services;
  std::unique_ptr<engine::Scene> scene;
  Race(int level, uint64_t seed) {
    scene = std::make_unique<engine::Scene>(services.services, seed);
    content::SceneSettings settings;
    settings.level = level;
    settings.autoplay = true;
    content::buildRaceScene(*scene, settings);
  }
  /// Plays until the runner is well into the track (pieces built, opponents racing).
  void warm(float seconds) {
    for (float t = 0.f; t < seconds; t += 1.f / 60.f) scene->tick(1.f / 60.f);
  }
};

void RaceLevel8(benchmark::State& state) {
  double simulated = 0.0;
  uint64_t seed = 1;
  for (auto _ : state) {
    Race race(8, seed++);
    const content::RaceReport r = content::runRace(*race.scene, 90.f);
    simulated += r.seconds;
    benchmark::DoNotOptimize(r.piecesBuilt);
  }
  state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(RaceLevel8)->Unit(benchmark::kMillisecond)->Iterations(5);

// A whole level as the game plays it, with the settings in a file on disk (every coin of the win
// is a stored write): simulated seconds per wall second, and the worst frame of the win in
// milliseconds (worst_frame_ms: the scene's frame from Win to the win screen, the coin shower
// included; worst_flush_ms: the longest wait of the runner's flush at a state change).
void RaceLevelOnDisk(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  double simulated = 0.0, worst = 0.0, worstFlush = 0.0;
  uint64_t seed = 1;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tamblo-bench-" + std::to_string(::getpid()));
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    engine::FileStore store(dir);
    engine::MemoryAnalytics analytics;
    engine::Services services{&store, &analytics, "Tamblo", dir.string()};
    engine::Scene scene(services, seed++);
    content::SceneSettings settings;
    settings.level = level;
    settings.autoplay = true;
    content::buildRaceScene(scene, settings);
    std::string last;
    bool won = false;
    // Until the win screen shows (WinPass) or a loss, at most 90 s. The worst frame is taken over
    // the win (from Win to WinPass), the flush at each state change included.
    for (int f = 0; f < 90 * 60; ++f) {
      const auto t0 = std::chrono::steady_clock::now();
      scene.tick(1.f / 60.f);
      const auto t1 = std::chrono::steady_clock::now();
      double flushMs = 0.0;
      const GameState now = GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
      if (GameStateName(now) != last) {
        last = GameStateName(now);
        store.saveNow();  // as the window's game does on a state change
        const auto f0 = std::chrono::steady_clock::now();
        store.flush();  // what the headless runner waits for before it prints the state
        flushMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f0).count();
      }
      won = won || now == GameState::Win;
      if (won) {
        worst = std::max(worst, std::chrono::duration<double, std::milli>(t1 - t0).count());
        worstFlush = std::max(worstFlush, flushMs);
      }
      simulated += 1.0 / 60.0;
      if (now == GameState::WinPass || now == GameState::Lost) break;
    }
  }
  std::filesystem::remove_all(dir);
  state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["worst_frame_ms"] = worst;
  state.counters["worst_flush_ms"] = worstFlush;
}
BENCHMARK(RaceLevelOnDisk)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void Ranking(benchmark::State& state) {
  Race race(8, 3);
  race.warm(6.f);
  for (auto _ : state) PlayerOrder::singleton->Rank();
}
BENCHMARK(Ranking);

void Sensing(benchmark::State& state) {
  Race race(8, 3);
  race.warm(6.f);
  AiRayObstacle* eyes = race.scene->findObjectOfType<AiRayObstacle>();
  for (auto _ : state) {
    eyes->update();
    benchmark::DoNotOptimize(eyes->DistanceFlagOnce());
  }
}
BENCHMARK(Sensing);

void TrackBuilder(benchmark::State& state) {
  Race race(8, 3);
  race.warm(6.f);
  EnviromentMove* track = EnviromentMove::singleton;
  track->createTime = 1e9f;  // the per-frame check and the progress slider, no new piece
  for (auto _ : state) track->update();
}
BENCHMARK(TrackBuilder);

void TrackBuilderAttach(benchmark::State& state) {
  Race race(8, 3);
  race.warm(2.f);
  EnviromentMove* track = EnviromentMove::singleton;
  for (auto _ : state) {
    track->levelLong = 1e9f;
    track->CreateNextObstacle();
    state.PauseTiming();
    if (track->ostaclesList.size() > 64) {  // keep the scene small: drop old pieces
      for (auto& h : track->ostaclesList)
        if (h && h.get() != track->nowObstacles.get()) race.scene->destroyNow(h.get());
      race.scene->tick(1.f / 60.f);
    }
    state.ResumeTiming();
  }
}
BENCHMARK(TrackBuilderAttach)->Unit(benchmark::kMicrosecond);

// Where a level's time goes: the cost of a frame in each game state of a whole level 1 (the race,
// then the win on the podium with the tower breaking), in microseconds per frame.
void RaceLevelPhases(benchmark::State& state) {
  std::map<std::string, std::pair<double, int>> phases;
  uint64_t seed = 1;
  for (auto _ : state) {
    Race race(1, seed++);
    for (int f = 0; f < 90 * 60; ++f) {
      const auto t0 = std::chrono::steady_clock::now();
      race.scene->tick(1.f / 60.f);
      const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
      const GameState now = GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
      auto& p = phases[GameStateName(now)];
      p.first += us;
      ++p.second;
      if (now == GameState::WinPass || now == GameState::Lost) break;
    }
  }
  for (const auto& [name, p] : phases) state.counters[name + "_us"] = p.first / p.second;
}
BENCHMARK(RaceLevelPhases)->Unit(benchmark::kMillisecond)->Iterations(3);

int sweep(int seeds, int lastLevel) {
  engine::log::setQuietErrors(true);
  std::printf("level  reached  lost  timeout  share  opp_jumps/run  crown_ok  lead_changes/run\n");
  for (int level = 1; level <= lastLevel; ++level) {
    int reached = 0, lost = 0, timeout = 0, jumps = 0, leads = 0;
    double crownOk = 0.0;
    for (int s = 1; s <= seeds; ++s) {
      Race race(level, static_cast<uint64_t>(s));
      const content::RaceReport r = content::runRace(*race.scene, 120.f);
      reached += r.reachedPodium;
      lost += r.lost;
      timeout += !r.reachedPodium && !r.lost;
      jumps += r.opponentJumps;
      leads += r.leadChanges;
      crownOk += r.frames ? static_cast<double>(r.crownFrames) / r.frames : 0.0;
    }
    std::printf("%5d  %7d  %4d  %7d  %4.0f%%  %13.1f  %8.3f  %16.1f\n", level, reached, lost, timeout,
                100.0 * reached / seeds, static_cast<double>(jumps) / seeds, crownOk / seeds,
                static_cast<double>(leads) / seeds);
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--sweep") == 0)
    return sweep(argc >= 3 ? std::atoi(argv[2]) : 10, argc >= 4 ? std::atoi(argv[3]) : 8);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
