// The rod-beat game, headless, played by its autoplayer.
//
// RodbeatLevel: a level-5 course (every group template in the draw) built and played in 1/60 s
// frames to the win; sim_per_wall is simulated seconds per wall-clock second, worst_frame_ms the
// slowest frame. RodbeatRestarts: levels played and restarted in a row (wins and falls mixed), so
// that the restart's frame (the tower's 100-plus flats rebuilt; half the rounds are falls: the bot
// lets go of the fighter, whose rod then empties on a wall), the fresh course's frame 0.1 s
// later and every burst are among the frames timed; worst_frame_ms and p99_frame_ms. The *_cpu_ms
// figures are the same frames in this thread's processor time, which a shared machine's time
// slicing does not inflate. RodbeatBurstBiggestWall
// times the frame of the largest wall's burst alone, RodbeatRestartFrame the restart's and RodbeatCourseFrame the
// fresh course's. RodbeatCrowdLevel is RodbeatLevel with 30 friendly runners and 10 chasers about
// from the first frame.
//
// `rodbeat_level --trace LEVEL SEED [crowd] [bodies]` prints every frame of one level (its time and
// what the world holds) and its slowest frames; `--first-frames N` times the first frame (the
// course and the tower laid) of N fresh scenes; `--fingerprint SEEDS LAST [crowd]` prints how each
// run ended and where every body stood, to compare two builds.
//
// `rodbeat_level --sweep [SEEDS [LAST]]` instead plays levels 1 to LAST (default 20) with SEEDS
// seeds each (default 3) and prints, per level, the share of runs the autoplayer won.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/common/Scaffold.h"
#include "content/wallmelee/RodbeatAutoPlayer.h"
#include "content/wallmelee/RodbeatScene.h"
#include "content/wallmelee/WallcourseFigures.h"
#include "content/wallmelee/WallcourseScene.h"
#include "content/wallmelee/WallcourseTemplates.h"
#include "core/GameStatusManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/agents/AgentLoop.h"
#include "engine/physics/PhysicsTag.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Collider.h"
#include "modes/wallmelee/CreateWall.h"
#include "modes/wallmelee/GameWallGroup.h"
#include "modes/wallmelee/RodBeatAcard.h"
#include "modes/wallmelee/Wall.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.f / 60.f;

/// This thread's processor time, milliseconds.
double threadMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return 1e3 * static_cast<double>(ts.tv_sec) + 1e-6 * static_cast<double>(ts.tv_nsec);
}

struct Course {
  engine::MemoryServices services;
  std::unique_ptr<engine::Scene> scene;
  Course(int level, uint64_t seed, bool autoplay = true) {
    scene = std::make_unique<engine::Scene>(services.services, seed);
    content::SceneSettings settings;
    settings.level = level;
    settings.autoplay = autoplay;
    content::buildRodbeatScene(*scene, settings);
  }
  GameState state() const { return GameStatusManager::singleton->gameState; }
  /// One frame; its wall time in milliseconds (and the thread's processor time in `cpu`, which a
  /// busy machine's time slicing leaves out).
  double tick(double* cpu = nullptr) {
    const double c0 = cpu ? threadMs() : 0.0;
    const auto t0 = Clock::now();
    scene->tick(kFrame);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (cpu) *cpu = threadMs() - c0;
    return ms;
  }
  void play(float seconds) {
    for (float t = 0.f; t < seconds; t += kFrame) scene->tick(kFrame);
  }
  /// Plays until the level is won or lost (or `limit` seconds): simulated seconds.
  float toTheEnd(float limit, std::vector<double>* frames = nullptr, std::vector<double>* cpu = nullptr) {
    float t = 0.f;
    for (; t < limit && state() != GameState::WinPass && state() != GameState::Lost; t += kFrame) {
      double c = 0.0;
      const double ms = tick(cpu ? &c : nullptr);
      if (frames) frames->push_back(ms);
      if (cpu) cpu->push_back(c);
    }
    return t;
  }
};

double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

/// 30 friendly runners and 10 red chasers spread over the lanes between the fighter and the first
/// wall (children of that wall, as a burst's runners are); false when the course has no wall yet.
bool addCrowd(engine::Scene& s) {
  Wall* wall = s.findObjectOfType<Wall>();
  if (!wall) return false;
  const engine::Vec3 fighter = s.findObjectOfType<RodBeatAcard>()->transform().position();
  const engine::Template* friendly = content::friendlyRunnerTemplate(s);
  const engine::Template* hostile = content::hostileRunnerTemplate(s);
  for (int i = 0; i < 40; ++i) {
    const engine::Vec3 at = fighter + engine::Vec3(-2.f + 0.5f * static_cast<float>(i % 9), 0.f,
                                                   2.f + 0.6f * static_cast<float>(i / 9) + (i >= 30 ? 4.f : 0.f));
    s.instantiate(i < 30 ? *friendly : *hostile, at, engine::kIdentity, &wall->transform());
  }
  return true;
}

void RodbeatLevel(benchmark::State& state) {
  double simulated = 0.0, worst = 0.0, worstCpu = 0.0;
  uint64_t seed = 1;
  for (auto _ : state) {
    Course c(5, seed++);
    std::vector<double> frames, cpu;
    simulated += c.toTheEnd(60.f, &frames, &cpu);
    worst = std::max(worst, quantile(frames, 1.0));
    worstCpu = std::max(worstCpu, quantile(cpu, 1.0));
  }
  state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["worst_frame_ms"] = worst;
  state.counters["worst_frame_cpu_ms"] = worstCpu;
}
BENCHMARK(RodbeatLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

/// The same level with a crowd from the start: 30 friendly runners and 10 red chasers spread over
/// the lanes between the fighter and the first wall, all learned agents running their fallback.
void RodbeatCrowdLevel(benchmark::State& state) {
  double simulated = 0.0, worst = 0.0, worstCpu = 0.0;
  int won = 0;
  uint64_t seed = 1;
  for (auto _ : state) {
    Course c(5, seed++);
    engine::Scene& s = *c.scene;
    c.play(2 * kFrame);  // the course is laid out in its first frame
    if (!addCrowd(s)) {
      state.SkipWithError("no wall");
      return;
    }
    std::vector<double> frames, cpu;
    simulated += c.toTheEnd(60.f, &frames, &cpu);
    won += c.state() == GameState::WinPass;
    worst = std::max(worst, quantile(frames, 1.0));
    worstCpu = std::max(worstCpu, quantile(cpu, 1.0));
  }
  state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["worst_frame_ms"] = worst;
  state.counters["worst_frame_cpu_ms"] = worstCpu;
  state.counters["won"] = won;
}
BENCHMARK(RodbeatCrowdLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

void RodbeatRestarts(benchmark::State& state) {
  std::vector<double> frames, cpu;
  double worstRestart = 0.0, worstRestartCpu = 0.0;
  auto tick = [&](Course& c) {
    double cp = 0.0;
    frames.push_back(c.tick(&cp));
    cpu.push_back(cp);
  };
  for (auto _ : state) {
    Course c(5, 11);
    for (int round = 0; round < 8; ++round) {
      for (int i = 0; i < 40 && c.state() != GameState::Play; ++i) tick(c);
      // Odd rounds are falls: the bot lets go and the fighter runs straight into the walls.
      if (auto* bot = c.scene->findObjectOfType<content::RodbeatAutoPlayer>()) bot->setEnabled(round % 2 == 0);
      c.toTheEnd(60.f, &frames, &cpu);
      for (int i = 0; i < 20; ++i) tick(c);
      const double c0 = threadMs();
      const auto t0 = Clock::now();
      c.scene->runAction(content::kRestartAction);
      c.scene->tick(kFrame);
      frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      cpu.push_back(threadMs() - c0);
      worstRestart = std::max(worstRestart, frames.back());
      worstRestartCpu = std::max(worstRestartCpu, cpu.back());
    }
  }
  state.counters["worst_frame_ms"] = quantile(frames, 1.0);
  state.counters["worst_frame_cpu_ms"] = quantile(cpu, 1.0);
  state.counters["worst_restart_ms"] = worstRestart;
  state.counters["worst_restart_cpu_ms"] = worstRestartCpu;
  state.counters["p99_frame_ms"] = quantile(frames, 0.99);
  state.counters["frames"] = static_cast<double>(frames.size());
}
BENCHMARK(RodbeatRestarts)->Unit(benchmark::kMillisecond)->Iterations(1);

void RodbeatBurstBiggestWall(benchmark::State& state) {
  double worst = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    Course c(5, 3, false);
    c.play(0.1f);
    Wall* biggest = nullptr;
    int most = 0;
    for (Wall* w : c.scene->findObjectsOfType<Wall>()) {
      const int rows = w->gameObject().getComponent<CreateWall>()->rows;
      if (rows > most) most = rows, biggest = w;
    }
    state.ResumeTiming();
    const auto t0 = Clock::now();
    biggest->BlastEveryCube();
    c.scene->tick(kFrame);
    worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    state.PauseTiming();
    c.scene.reset();
    state.ResumeTiming();
  }
  state.counters["worst_ms"] = worst;
}
BENCHMARK(RodbeatBurstBiggestWall)->Unit(benchmark::kMicrosecond)->Iterations(20);

void RodbeatRestartFrame(benchmark::State& state) {
  Course c(5, 4, false);
  c.play(0.5f);
  for (auto _ : state) {
    c.scene->runAction(content::kRestartAction);
    c.scene->tick(kFrame);
    state.PauseTiming();
    c.play(0.2f);
    state.ResumeTiming();
  }
}
BENCHMARK(RodbeatRestartFrame)->Unit(benchmark::kMicrosecond)->Iterations(20);

void RodbeatCourseFrame(benchmark::State& state) {
  Course c(5, 4, false);
  c.play(0.5f);
  for (auto _ : state) {
    state.PauseTiming();
    c.scene->runAction(content::kRestartAction);
    c.scene->tick(kFrame);
    c.play(0.05f);
    // The frame in which the fresh course is laid.
    size_t groups = 0;
    while (groups == 0) {
      state.ResumeTiming();
      c.scene->tick(kFrame);
      state.PauseTiming();
      groups = c.scene->findObjectsOfType<GameWallGroup>().size();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(RodbeatCourseFrame)->Unit(benchmark::kMicrosecond)->Iterations(20);

/// `--trace LEVEL SEED [crowd] [bodies]`: one level played to its end, one line per frame: time,
/// state, the frame's milliseconds (wall and processor), objects in the scene, bodies in the physics
/// world and how many are awake, contact manifolds and learned agents; with `bodies`, every 2 s the
/// awake bodies and the contact points by pair of names; then the ten slowest frames.
int trace(int level, uint64_t seed, bool crowd, bool bodies) {
  Course c(level, seed);
  engine::Scene& s = *c.scene;
  if (crowd) {
    c.play(2 * kFrame);
    if (!addCrowd(s)) return 1;
  }
  std::vector<std::pair<double, int>> slow;
  int frame = 0;
  std::printf("frame  t      state  ms      cpu_ms  objects  bodies  awake  manifolds  agents\n");
  for (float t = 0.f; t < 90.f && c.state() != GameState::WinPass && c.state() != GameState::Lost; t += kFrame, ++frame) {
    double cpu = 0.0;
    const double ms = c.tick(&cpu);
    btDiscreteDynamicsWorld& w = s.system<engine::PhysicsWorld>().bullet();
    int awake = 0;
    for (int i = 0; i < w.getNumCollisionObjects(); ++i) {
      const btCollisionObject* o = w.getCollisionObjectArray()[i];
      awake += !o->isStaticObject() && o->isActive();
    }
    const size_t agents = s.findSystem<engine::AgentLoop>() ? s.findSystem<engine::AgentLoop>()->agentCount() : 0;
    std::printf("%5d  %5.2f  %5d  %6.3f  %6.3f  %7zu  %6d  %5d  %9d  %6zu\n", frame, t, static_cast<int>(c.state()), ms,
                cpu, s.objectCount(), w.getNumCollisionObjects(), awake, w.getDispatcher()->getNumManifolds(), agents);
    slow.emplace_back(cpu, frame);
    if (bodies && frame % 120 == 0) {
      std::map<std::string, int> names;
      for (int i = 0; i < w.getNumCollisionObjects(); ++i) {
        const btCollisionObject* o = w.getCollisionObjectArray()[i];
        if (o->isStaticObject() || !o->isActive()) continue;
        const auto* tag = static_cast<const engine::PhysicsTag*>(o->getUserPointer());
        std::string n = tag && tag->body ? tag->body->gameObject().name() : tag && tag->collider ? tag->collider->gameObject().name() : "?";
        if (o->isKinematicObject()) n += "(kin)";
        names[n]++;
      }
      std::map<std::string, int> pairs;
      for (int i = 0; i < w.getDispatcher()->getNumManifolds(); ++i) {
        const btPersistentManifold* m = w.getDispatcher()->getManifoldByIndexInternal(i);
        auto nm = [](const btCollisionObject* o) {
          const auto* tag = static_cast<const engine::PhysicsTag*>(o->getUserPointer());
          return tag && tag->body ? tag->body->gameObject().name() : tag && tag->collider ? tag->collider->gameObject().name() : std::string("?");
        };
        std::string a = nm(m->getBody0()), b = nm(m->getBody1());
        if (b < a) std::swap(a, b);
        pairs[a + "-" + b] += m->getNumContacts();
      }
      std::printf("  awake:");
      for (auto& [k, v] : names) std::printf(" %s=%d", k.c_str(), v);
      std::printf("\n  contacts:");
      for (auto& [k, v] : pairs) std::printf(" %s=%d", k.c_str(), v);
      std::printf("\n");
    }
  }
  std::sort(slow.rbegin(), slow.rend());
  std::printf("slowest by processor time:");
  for (size_t i = 0; i < std::min<size_t>(10, slow.size()); ++i) std::printf(" %d (%.2f ms)", slow[i].second, slow[i].first);
  std::printf("\n");
  return 0;
}

int firstFrames(int n) {
  double worst = 0.0, sum = 0.0;
  for (int i = 0; i < n; ++i) {
    Course c(5, static_cast<uint64_t>(1 + i % 5));
    double cpu = 0.0;
    c.tick(&cpu);
    worst = std::max(worst, cpu);
    sum += cpu;
  }
  std::printf("first frame: mean %.3f ms, worst %.3f ms (processor time)\n", sum / n, worst);
  return 0;
}

/// `--fingerprint SEEDS LAST [crowd]`: per run, how it ended, after how many frames, and where the
/// fighter and every body of the world stood then, to the last digit: two builds that print the
/// same lines played the same games.
int fingerprint(int seeds, int lastLevel, bool crowd) {
  engine::log::setQuietErrors(true);
  for (int level = 1; level <= lastLevel; ++level)
    for (int seedNo = 1; seedNo <= seeds; ++seedNo) {
      Course c(level, static_cast<uint64_t>(seedNo));
      if (crowd) {
        c.play(2 * kFrame);
        addCrowd(*c.scene);
      }
      const float t = c.toTheEnd(90.f);
      const engine::Vec3 f = c.scene->findObjectOfType<RodBeatAcard>()->transform().position();
      btDiscreteDynamicsWorld& w = c.scene->system<engine::PhysicsWorld>().bullet();
      double sum = 0.0;
      for (int i = 0; i < w.getNumCollisionObjects(); ++i) {
        const btVector3& o = w.getCollisionObjectArray()[i]->getWorldTransform().getOrigin();
        sum += static_cast<double>(o.x()) + 3.0 * static_cast<double>(o.y()) + 7.0 * static_cast<double>(o.z());
      }
      std::printf("%d %d %d %.4f %.9g %.9g %.9g %d %.12g\n", level, seedNo, static_cast<int>(c.state()), t, f.x, f.y, f.z,
                  w.getNumCollisionObjects(), sum);
    }
  return 0;
}

int sweep(int seeds, int lastLevel) {
  engine::log::setQuietErrors(true);
  std::printf("level  won  lost  timeout  share  seconds/run\n");
  int allWon = 0, all = 0;
  for (int level = 1; level <= lastLevel; ++level) {
    int won = 0, lost = 0, timeout = 0;
    double seconds = 0.0;
    for (int s = 1; s <= seeds; ++s) {
      Course c(level, static_cast<uint64_t>(s));
      seconds += c.toTheEnd(90.f);
      won += c.state() == GameState::WinPass;
      lost += c.state() == GameState::Lost;
      timeout += c.state() != GameState::WinPass && c.state() != GameState::Lost;
    }
    allWon += won;
    all += seeds;
    std::printf("%5d  %3d  %4d  %7d  %4.0f%%  %11.1f\n", level, won, lost, timeout, 100.0 * won / seeds, seconds / seeds);
    std::fflush(stdout);
  }
  std::printf("all    %d of %d  %.1f%%\n", allWon, all, 100.0 * allWon / all);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--trace") == 0) {
    bool crowd = false, bodies = false;
    for (int i = 4; i < argc; ++i) {
      crowd = crowd || std::strcmp(argv[i], "crowd") == 0;
      bodies = bodies || std::strcmp(argv[i], "bodies") == 0;
    }
    return trace(std::atoi(argv[2]), static_cast<uint64_t>(std::atoll(argv[3])), crowd, bodies);
  }
  if (argc >= 3 && std::strcmp(argv[1], "--first-frames") == 0) return firstFrames(std::atoi(argv[2]));
  if (argc >= 4 && std::strcmp(argv[1], "--fingerprint") == 0)
    return fingerprint(std::atoi(argv[2]), std::atoi(argv[3]), argc >= 5 && std::strcmp(argv[4], "crowd") == 0);
  if (argc >= 2 && std::strcmp(argv[1], "--sweep") == 0)
    return sweep(argc >= 3 ? std::atoi(argv[2]) : 3, argc >= 4 ? std::atoi(argv[3]) : 20);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
