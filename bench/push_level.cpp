// The push course, headless, played by the autoplayer.
//
// PushLevel10: a level-10 course (the longest: eight floors, four walls, traps and spring pads, then
// the win floor with two more walls), built and played in 1/60 s frames until the run is won or lost
// or 120 s pass. Counters: sim_per_wall, simulated seconds per wall-clock second; worst_frame_ms, the
// slowest frame of all runs (wall bursts included).
//
// `push_level --sweep [SEEDS [LAST]]` instead plays levels 1 to LAST (default 20) with SEEDS seeds
// each (default 3) and prints the share of won runs per level and overall.
// `push_level --trace LEVEL SEED [FROM TO]` prints the character's way through one run, twice a second
// (twenty times a second, with the front drawn step, between FROM and TO seconds).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "bench/level_sweep.h"
#include "content/push/PushCourse.h"
#include "content/push/PushScene.h"
#include "core/GameStatusManager.h"
#include "drawing/DrawStep.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "modes/pushbounce/PlayerLevel.h"

namespace {

struct Push {
  engine::MemoryServices services;
  std::unique_ptr<engine::Scene> scene;
  Push(int level, uint64_t seed) {
    scene = std::make_unique<engine::Scene>(services.services, seed);
    content::SceneSettings settings;
    settings.level = level;
    settings.autoplay = true;
    content::buildPushScene(*scene, settings);
  }
};

void PushLevel10(benchmark::State& state) {
  double simulated = 0.0;
  double worst = 0.0;
  int won = 0, runs = 0;
  uint64_t seed = 1;
  for (auto _ : state) {
    Push push(10, seed++);
    const content::PushReport r = content::runPush(*push.scene, 120.f);
    simulated += r.seconds;
    worst = std::max(worst, r.worstFrameMs);
    won += r.won;
    ++runs;
  }
  state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["worst_frame_ms"] = worst;
  state.counters["won_share"] = static_cast<double>(won) / std::max(1, runs);
}
BENCHMARK(PushLevel10)->Unit(benchmark::kMillisecond)->Iterations(5);

int trace(int level, int seed, float from, float to) {
  Push push(level, static_cast<uint64_t>(seed));
  engine::Scene& s = *push.scene;
  engine::GameObject* c = s.find("Player");
  auto* size = c ? c->getComponent<PlayerLevel>() : nullptr;
  static const char* kinds[] = {"fruit", "book", "trap", "wall", "pad", "shelf-fruit", "shelf-book"};
  for (const content::PushFloorPlan& f : s.findObjectOfType<content::PushCourse>()->plan().floors) {
    std::printf("floor z %.2f..%.2f top %.2f%s:", f.nearZ, f.farZ, f.topY, f.win ? " (win)" : "");
    for (const content::PushItem& i : f.items) std::printf(" %s@%.1f", kinds[static_cast<int>(i.kind)], f.nearZ + i.at);
    std::printf("\n");
  }
  for (int f = 0; f < 60 * 150; ++f) {
    s.tick(1.f / 60.f);
    const GameState st = GameStatusManager::singleton->gameState;
    const float now = s.clock().time();
    const bool close = now >= from && now <= to;
    if (f % (close ? 3 : 30) == 0 || st == GameState::Lost || st == GameState::WinPass) {
      const engine::Vec3 p = c->transform().position();
      std::printf("t=%6.2f state=%-8s pos=(%5.2f %6.2f %7.2f) size=%.1f win_floor=%d steps=%zu\n", s.clock().time(),
                  GameStateName(st), p.x, p.y, p.z, size ? size->LevelNum() : 0.f, size ? size->ifWinFloor : 0,
                  s.findObjectsOfType<DrawStep>().size());
      if (close) {
        float fz = -1.f, fy = 0.f;
        for (DrawStep* d : s.findObjectsOfType<DrawStep>())
          if (d->transform().position().z > fz) fz = d->transform().position().z, fy = d->transform().position().y;
        std::printf("      front step (%.2f %.2f)\n", fy, fz);
      }
    }
    if (st == GameState::Lost || st == GameState::WinPass) break;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--trace") == 0)
    return trace(std::atoi(argv[2]), std::atoi(argv[3]), argc >= 5 ? std::atof(argv[4]) : 0.f,
                 argc >= 6 ? std::atof(argv[5]) : 0.f);
  return bench_level::main(argc, argv, [](int level, uint64_t seed) {
    Push run(level, seed);
    return bench_level::Outcome(content::runPush(*run.scene, 150.f));
  });
}
