// The soak run: autoplayed drawing-race levels one after another in one process, Next between them.
// After each level, back in WaitPlay, it prints the live objects and rigid bodies (those outside the
// track, which must come back to where the first level started, and the track's own), the bullets
// in the racers' bags, the trail dots still fading on the screen (each removes itself 0.8 s after it
// was drawn, so a level lost mid-stroke leaves a few for the next level's first moments), the analytics
// reports of the level (a phone sends them off; here they are dropped after each level so they do not
// count as the game's memory) and the resident memory; at the end, the memory's slope after the
// warm-up levels (flat is good).
// Levels: SOAK_LEVELS (default 200); SOAK_FIXED_LEVEL=N replays level N every time instead of going on
// (later levels are longer, so their high-water marks alone raise the memory a little). Run through
// scripts/soak.sh.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "content/race/RaceScene.h"
#include "content/common/Scaffold.h"
#include "core/GameStatusManager.h"
#include "core/GoldManager.h"
#include "core/LevelManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Rigidbody.h"
#include "drawing/Trail.h"
#include "race/BulletBean.h"
#include "race/EnviromentMove.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kWarmUp = 20;
constexpr float kLevelTimeout = 240.f;

double residentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

/// Bytes the allocator has handed out and not had back: live heap, without the allocator's own slack.
double heapKb() { return static_cast<double>(mallinfo2().uordblks) / 1024.0; }

GameState stateNow() { return GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay; }

bool onTrack(engine::GameObject& o) {
  engine::GameObject* track = EnviromentMove::singleton ? EnviromentMove::singleton->obstacleParent.get() : nullptr;
  for (engine::Transform* t = &o.transform(); t; t = t->parent())
    if (&t->gameObject() == track) return true;
  return false;
}

struct Count {
  int objects = 0, bodies = 0, trackObjects = 0, trackBodies = 0;
  /// Bullets the racers carry in their bags (opponents keep theirs from level to level).
  int bagBullets = 0;
  /// Screen trail dots (and their cores) that have not faded yet.
  int trailDots = 0;
  std::map<std::string, int> names;  // objects outside the track, by name
};

Count count(engine::Scene& scene) {
  Count c;
  for (size_t i = 0; i < scene.objectCount(); ++i) {
    engine::GameObject* o = scene.object(i);
    if (o->isDestroying()) continue;
    const bool track = onTrack(*o);
    if (!track && o->getComponent<BulletBean>()) {
      ++c.bagBullets;
      continue;
    }
    engine::Transform* up = o->transform().parent();
    if (o->getComponent<Trail>() || (up && up->gameObject().getComponent<Trail>())) {
      ++c.trailDots;
      continue;
    }
    (track ? c.trackObjects : c.objects) += 1;
    if (!track) ++c.names[o->name()];
    if (o->getComponent<engine::Rigidbody>()) (track ? c.trackBodies : c.bodies) += 1;
  }
  return c;
}

void TowerSoak(benchmark::State& state) {
  const char* env = std::getenv("SOAK_LEVELS");
  const int levels = env ? std::max(1, std::atoi(env)) : 200;
  const char* fixedEnv = std::getenv("SOAK_FIXED_LEVEL");
  const int fixedLevel = fixedEnv ? std::max(1, std::atoi(fixedEnv)) : 0;
  auto next = [fixedLevel](engine::Scene& scene) {  // the Next button
    if (fixedLevel && LevelManager::singleston) LevelManager::singleston->setLeveNum(fixedLevel);
    scene.runAction(content::kRestartAction);
  };
  for (auto _ : state) {
    engine::MemoryServices services;
    engine::Scene scene(services.services, 7);
    content::buildRaceScene(scene, {.level = 1, .autoplay = true});
    scene.tick(kFrame);
    // The baseline is a level right after Next, as every later level is measured.
    next(scene);
    scene.tick(kFrame);
    const Count base = count(scene);
    std::fprintf(stderr, "baseline objects=%d bodies=%d track_objects=%d track_bodies=%d rss_kb=%.0f\n", base.objects,
                 base.bodies, base.trackObjects, base.trackBodies, residentKb());
    std::vector<double> rss, heap;
    int wins = 0, losses = 0, stuck = 0, offBaseline = 0;
    for (int n = 1; n <= levels; ++n) {
      const int level = LevelManager::singleston ? LevelManager::singleston->leveNum() : 0;
      float t = 0.f;
      while (t < kLevelTimeout && stateNow() != GameState::WinPass && stateNow() != GameState::Lost) {
        scene.tick(kFrame);
        t += kFrame;
      }
      const GameState end = stateNow();
      const char* result = end == GameState::WinPass ? "won" : end == GameState::Lost ? "lost" : "stuck";
      wins += end == GameState::WinPass;
      losses += end == GameState::Lost;
      stuck += end != GameState::WinPass && end != GameState::Lost;
      next(scene);
      scene.tick(kFrame);
      const size_t reports = services.analytics.reports.size();
      services.analytics.reports.clear();
      services.analytics.reports.shrink_to_fit();
      const Count c = count(scene);
      // The sound system keeps the last few hundred plays (bounded): it fills over the first levels.
      const engine::AudioSystem* audio = scene.findSystem<engine::AudioSystem>();
      const bool same = c.objects == base.objects && c.bodies == base.bodies;
      offBaseline += !same;
      rss.push_back(residentKb());
      heap.push_back(heapKb());
      std::fprintf(stderr,
                   "level_run=%d level=%d result=%s sim_s=%.1f objects=%d bodies=%d track_objects=%d track_bodies=%d "
                   "bag_bullets=%d trail_dots=%d reports=%zu %s coins=%d errors=%zu audio_log=%zu heap_kb=%.0f rss_kb=%.0f\n",
                   n, level, result, t, c.objects, c.bodies, c.trackObjects, c.trackBodies, c.bagBullets, c.trailDots, reports,
                   same ? "at_baseline" : "OFF_BASELINE", GoldManager::StoredGold(scene), engine::log::errors().size(),
                   audio ? audio->log().size() : size_t{0}, heap.back(), rss.back());
      if (!same) {
        // What differs from the start, by object name.
        std::map<std::string, int> diff = c.names;
        for (const auto& [name, k] : base.names) diff[name] -= k;
        for (const auto& [name, k] : diff)
          if (k != 0) std::fprintf(stderr, "  %+d %s\n", k, name.c_str());
      }
    }
    // Least-squares slope of resident memory (and of the live heap) over the levels after the warm-up.
    auto slopeOf = [](const std::vector<double>& ys) {
      if (static_cast<int>(ys.size()) <= kWarmUp + 2) return 0.0;
      double sx = 0, sy = 0, sxx = 0, sxy = 0;
      const int m = static_cast<int>(ys.size()) - kWarmUp;
      for (int i = 0; i < m; ++i) {
        const double x = i, y = ys[static_cast<size_t>(kWarmUp + i)];
        sx += x, sy += y, sxx += x * x, sxy += x * y;
      }
      return (m * sxy - sx * sy) / (m * sxx - sx * sx);
    };
    const double slope = slopeOf(rss);
    state.counters["levels"] = levels;
    state.counters["won"] = wins;
    state.counters["lost"] = losses;
    state.counters["stuck"] = stuck;
    state.counters["off_baseline"] = offBaseline;
    state.counters["rss_slope_kb_per_level"] = slope;
    state.counters["heap_slope_kb_per_level"] = slopeOf(heap);
    state.counters["rss_end_MB"] = rss.empty() ? 0.0 : rss.back() / 1024.0;
  }
}
BENCHMARK(TowerSoak)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
