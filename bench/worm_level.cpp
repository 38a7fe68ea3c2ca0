// The worm mode, headless, played by its bot.
//
// WormLevel20: a level-20 worm level built and simulated in 1/60 s frames until the win screen, a
// loss, or 120 s; sim_per_wall is simulated seconds per wall-clock second and worst_frame_ms the
// slowest single frame (the win flight of the longest worm is the heaviest part).
//
// `worm_level --sweep [SEEDS [LAST]]` instead plays levels 1 to LAST (default 20) with SEEDS seeds each
// (default 3) and prints, per level, the share of runs that reached the win screen (WORM_WORST=1 adds
// each run's slowest frame and when it came). `worm_level --trace LEVEL SEED` follows one run: the
// head every quarter second, what glass a lost worm touched (WORM_TRACE_CHAIN=1: every segment).
// `worm_level --frames LEVEL SEED [RUNS [TOP]]` plays one run RUNS times (default 5) and lists the TOP
// (default 15) heaviest frames by their fastest time over the runs (so a busy machine's hiccups drop
// out), each with the game state and the segment count, and the spread of frame times by state.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <sys/resource.h>
#include <cstring>
#include <memory>

#include "content/worm/WormScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "content/worm/WormLayout.h"
#include "core/GameStatusManager.h"
#include "modes/worm/TouchControlWorm.h"
#include "modes/worm/WormBodyManager.h"
#include "modes/worm/BodySeg2.h"
#include <cmath>
#include <cstdlib>
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Members are destroyed in reverse order, so the scene goes before the services it was built with.
// Unlike Swords, the constructor does not tick: the caller runs the first frame, which is what
// lets start() time it alone.
struct Worm {
  engine::MemoryServices services;
  std::unique_ptr<engine::Scene> scene;
  Worm(int level, uint64_t seed) {
    scene = std::make_unique<engine::Scene>(services.services, seed);
    content::SceneSettings settings;
    settings.level = level;
    settings.autoplay = true;
    content::buildWormScene(*scene, settings);
  }
};

// With three iterations the seeds are 1, 2 and 3, so repeated invocations play the same runs. The
// scene is built inside the timed loop and counts towards the benchmark's time, but not towards
// the worst frame.
void WormLevel20(benchmark::State& state) {
  double simulated = 0.0;
  float worst = 0.f;
  int won = 0, runs = 0, longest = 0;
  uint64_t seed = 1;
  for (auto _ : state) {
    Worm worm(20, seed++);
    const content::WormReport r = content::runWorm(*worm.scene, 120.f);
    simulated += r.seconds;
    worst = std::max(worst, r.worstFrameMs);
    won += r.won;
    longest = std::max(longest, r.longest);
    ++runs;
  }
  state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["worst_frame_ms"] = worst;
  state.counters["won"] = won;
  state.counters["runs"] = runs;
  state.counters["longest_worm"] = longest;
}
BENCHMARK(WormLevel20)->Unit(benchmark::kMillisecond)->Iterations(3);

// Plays every level with seeds 1 to `seeds`. Both arguments must be at least 1, since the shares
// divide by the seeds and by the total number of runs.
int sweep(int seeds, int lastLevel) {
  engine::log::setQuietErrors(true);
  std::printf("level  won  lost  timeout  share  finish_s  longest  worst_ms\n");
  int total = 0, wonAll = 0;
  for (int level = 1; level <= lastLevel; ++level) {
    int won = 0, lost = 0, timeout = 0, longest = 0;
    float finish = 0.f, worst = 0.f;
    for (int s = 1; s <= seeds; ++s) {
      Worm worm(level, static_cast<uint64_t>(s));
      const content::WormReport r = content::runWorm(*worm.scene, 120.f);
      won += r.won;
      lost += r.lost;
      // A run that reports neither a win nor a loss ran out its 120 s.
      timeout += !r.won && !r.lost;
      // Every run adds to this sum, not only the wins, and the printed mean divides by all the
      // seeds.
      finish += r.finishSeconds;
      longest = std::max(longest, r.longest);
      worst = std::max(worst, r.worstFrameMs);
      if (std::getenv("WORM_WORST")) std::printf("    seed %d worst %.2f ms at frame %d (win at %d)\n", s, r.worstFrameMs, r.worstFrame, r.winFrame);
    }
    total += seeds;
    wonAll += won;
    std::printf("%5d  %3d  %4d  %7d  %4.0f%%  %8.1f  %7d  %8.2f\n", level, won, lost, timeout, 100.0 * won / seeds,
                finish / static_cast<float>(seeds), longest, worst);
    // Pushes each level's row out at once, so a long sweep shows progress even when the output
    // goes to a pipe or a file.
    std::fflush(stdout);
  }
  std::printf("all    %d of %d  %4.0f%%\n", wonAll, total, 100.0 * wonAll / total);
  return 0;
}

// Ticks the scene itself instead of calling runWorm, so that it can look at the worm between
// frames. The singletons are read unchecked, which relies on them existing after the first tick.
int trace(int level, int seed) {
  Worm worm(level, static_cast<uint64_t>(seed));
  // Made from the level alone, without the seed; the pane and piece listings below compare
  // positions against it.
  const content::WormLayout layout = content::makeWormLayout(level);
  for (int f = 0; f < 120 * 60; ++f) {
    worm.scene->tick(1.f / 60.f);
    WormBodyManager* w = WormBodyManager::singleton;
    const engine::Vec3 p = w->WormHead->transform().position();
    const GameState s = GameStatusManager::singleton->gameState;
    if (f % 15 == 0 || s == GameState::Lost)
      std::printf("t=%.2f z=%.2f x=%.2f y=%.2f n=%d c=%zu steer=%.1f %s\n", f / 60.f, p.z, p.x, p.y, w->WormBodySeg2Num,
                  w->GetBodySeg2List().size(), w->touchControlWorm->minusTwoDouchDistacne, GameStateName(s));
    if (s == GameState::Lost || s == GameState::WinPass || f % 60 == 0) {
      // The starting extremes give way to the first segment, provided its coordinates lie within
      // -99 to 99. The printed length is the head's z minus the smallest segment z.
      float minx = 99, maxx = -99, miny = 99, maxy = -99, minz = 1e9f;
      for (BodySeg2* b : w->GetBodySeg2List()) {
        const engine::Vec3 q = b->transform().position();
        minx = std::min(minx, q.x); maxx = std::max(maxx, q.x); miny = std::min(miny, q.y); maxy = std::max(maxy, q.y);
        minz = std::min(minz, q.z);
      }
      std::printf("  segs x[%.2f %.2f] y[%.2f %.2f] len %.2f\n", minx, maxx, miny, maxy, p.z - minz);
    }
    // Besides the moment of a loss, the chain is dumped once at frame 3600, a minute in, if the
    // run lasts that long.
    if ((s == GameState::Lost || f == 60 * 60) && std::getenv("WORM_TRACE_CHAIN")) {
      for (BodySeg2* b : w->GetBodySeg2List()) {
        const engine::Vec3 q = b->transform().position();
        const engine::Vec3 v = b->rigidbody ? b->rigidbody->velocity() : engine::Vec3(0.f);
        // A joint target of -1 means no joint or no connected body. A connected body must belong
        // to an object with a BodySeg2, as its tag is read unchecked.
        std::printf("   tag %d at %.2f %.2f %.2f v %.2f %.2f %.2f kin %d joint to %d\n", b->indexTag, q.x, q.y, q.z, v.x, v.y, v.z,
                    b->rigidbody && b->rigidbody->isKinematic(),
                    b->gameObject().getComponent<engine::Joint>() && b->gameObject().getComponent<engine::Joint>()->connectedBody()
                        ? b->gameObject().getComponent<engine::Joint>()->connectedBody()->gameObject().getComponent<BodySeg2>()->indexTag : -1);
      }
    }
    if (s == GameState::Lost) {
      // Finds the glass by distance, not from a recorded contact: a segment matches a pane less
      // than 0.5 away in z and less than 0.8 from its lane's centre in x. For a pane at z=40, a
      // segment at z=40.4 matches and one at 40.5 does not. Several segments can match.
      for (BodySeg2* b : w->GetBodySeg2List()) {
        const engine::Vec3 q = b->transform().position();
        for (const auto& piece : layout.pieces)
          if (piece.kind == content::WormPiece::Kind::Pane && std::abs(piece.z - q.z) < 0.5f &&
              std::abs(content::wormLaneX(piece.lane) - q.x) < 0.8f)
            std::printf("  pane hit by tag %d at x=%.2f z=%.2f (pane lane %d z=%.1f)\n", b->indexTag, q.x, q.z, piece.lane, piece.z);
      }
    }
    if (s == GameState::Lost || s == GameState::WinPass) {
      // Lists the pieces around the head: at z=50, those strictly between 38 and 52.
      for (const auto& piece : layout.pieces)
        if (piece.z < p.z + 2.f && piece.z > p.z - 12.f)
          std::printf("  piece kind=%d lane=%d z=%.1f\n", static_cast<int>(piece.kind), piece.lane, piece.z);
      break;
    }
  }
  return 0;
}

// One frame number's record across the runs. The time starts huge so that the first sample
// replaces it, while state and segments come from the last run that reached the frame.
struct FrameNote {
  float ms = 1e9f;
  float slowest = 0.f;
  GameState state = GameState::WaitPlay;
  int segments = 0;
};

// Merges the runs by frame index, which is meaningful only because each run rebuilds the same
// level with the same seed. Building the scene stays outside the frame times.
int frames(int level, int seed, int runs, int top) {
  std::vector<FrameNote> notes;
  for (int run = 0; run < runs; ++run) {
    Worm worm(level, static_cast<uint64_t>(seed));
    for (size_t f = 0; f < 120 * 60; ++f) {
      const auto t0 = std::chrono::steady_clock::now();
      worm.scene->tick(1.f / 60.f);
      const float ms = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0).count();
      // Grows when a run gets further than those before it. This must come before the reference
      // below is taken, because resizing can move the elements.
      if (notes.size() <= f) notes.resize(f + 1);
      const GameState s = GameStatusManager::singleton->gameState;
      FrameNote& n = notes[f];
      // Samples of 3.1, 2.4 and 2.9 ms leave 2.4 here.
      n.ms = std::min(n.ms, ms);
      n.slowest = std::max(n.slowest, ms);
      if (ms > 2.f) std::printf("run %d frame %zu took %.2f ms (%s)\n", run, f, ms, GameStateName(s));
      n.state = s;
      if (WormBodyManager* w = WormBodyManager::singleton) n.segments = static_cast<int>(w->WormBase->transform().childCount());
      // Leaves after the note is written, so the deciding frame is included.
      if (s == GameState::Lost || s == GameState::WinPass) break;
    }
  }
  // Sorts indices rather than the notes, since a note's position is its frame number, which the
  // table prints.
  std::vector<size_t> order(notes.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return notes[a].ms > notes[b].ms; });
  std::printf("frame   ms     state      segments\n");
  for (int i = 0; i < top && i < static_cast<int>(order.size()); ++i) {
    const FrameNote& n = notes[order[i]];
    std::printf("%5zu  %5.2f  %-9s  %d\n", order[i], n.ms, GameStateName(n.state), n.segments);
  }
  // Adds up the fastest time of each frame, possibly from different runs, so the sum can be lower
  // than any single run's. For example, 3600 frames are 60 s of play, and a sum of 1500 ms gives
  // 40x.
  double total = 0.0;
  for (const FrameNote& n : notes) total += n.ms;
  std::printf("frames %zu, fastest-run sum %.1f ms, %.0fx real time\n", notes.size(), total,
              notes.size() / 60.0 / (total / 1000.0));
  // Frames in other states, such as a closing WinPass or Lost, are left out, so these counts can
  // add up to less than the total above. States without frames are skipped, which also avoids
  // dividing by zero.
  for (GameState s : {GameState::WaitPlay, GameState::Play, GameState::Win, GameState::WinDance}) {
    double sum = 0.0, worst = 0.0;
    int count = 0;
    for (const FrameNote& n : notes)
      if (n.state == s) {
        sum += n.ms;
        worst = std::max(worst, static_cast<double>(n.ms));
        ++count;
      }
    if (count) std::printf("  %-9s %5d frames  mean %.3f ms  worst %.2f ms\n", GameStateName(s), count, sum / count, worst);
  }
  return 0;
}

// The first frame builds the level's track and the tower: `--start RUNS` times it alone.
int start(int runs) {
  float worst = 0.f, best = 1e9f;
  // Optionally ticks a throwaway level first, so that one-time costs of the process fall outside
  // the timed runs. It is destroyed before the first of them.
  if (std::getenv("WORM_WARM")) {
    Worm warm(1, 99);
    warm.scene->tick(1.f / 60.f);
  }
  for (int run = 0; run < runs; ++run) {
    Worm worm(20, static_cast<uint64_t>(run + 1));
    // The usage calls sit outside the clock readings, so their cost is not in the time. The
    // difference in ru_minflt counts the page faults served without disk reads, for the whole
    // process.
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const auto t0 = std::chrono::steady_clock::now();
    worm.scene->tick(1.f / 60.f);
    const float ms = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0).count();
    getrusage(RUSAGE_SELF, &after);
    if (run < 3) std::printf("run %d: %.2f ms, %ld page faults\n", run, ms, after.ru_minflt - before.ru_minflt);
    worst = std::max(worst, ms);
    best = std::min(best, ms);
  }
  std::printf("first frame over %d runs: best %.2f ms, worst %.2f ms\n", runs, best, worst);
  return 0;
}

}  // namespace

// The custom modes are tried before the benchmark library sees the arguments. A mode given too few
// falls through to the library: `--trace 20` lacks its seed, so no trace runs.
int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--sweep") == 0)
    return sweep(argc >= 3 ? std::atoi(argv[2]) : 3, argc >= 4 ? std::atoi(argv[3]) : 20);
  if (argc >= 4 && std::strcmp(argv[1], "--frames") == 0)
    return frames(std::atoi(argv[2]), std::atoi(argv[3]), argc >= 5 ? std::atoi(argv[4]) : 5, argc >= 6 ? std::atoi(argv[5]) : 15);
  if (argc >= 3 && std::strcmp(argv[1], "--start") == 0) return start(std::atoi(argv[2]));
  if (argc >= 4 && std::strcmp(argv[1], "--trace") == 0) return trace(std::atoi(argv[2]), std::atoi(argv[3]));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
