// The physics layer against the same scenes built on raw Bullet, in the same run.
//
// Scenes: 200, 1,000 and 3,000 unit boxes in stacks of four on a ground, each box an object with a
// Rigidbody, a BoxCollider and one empty component, plus 50 ray fans of 5 rays (length 20) cast every
// step. Step/<n>: 1,000 physics steps with the fans, through Scene::tick and Physics::raycast
// ("Layer") or through btDiscreteDynamicsWorld::stepSimulation, a read-back of every body's pose and
// btCollisionWorld::rayTest ("Raw"). StepOnly/<n>: the same steps without the fans. Rays/<n>: the
// fans alone, 1,000 times, on the settled scene.
// The ratios Layer / Raw of CPU time (one thread; robust on a busy machine) are printed at the end.
//
// For instruction counts, run a short slice (50 steps of 1,000 boxes) under callgrind:
//   valgrind --tool=callgrind --toggle-collect='*layerSlice*' build/<dir>/bench/physics_world --slice=layer
//   valgrind --tool=callgrind --toggle-collect='*rawSlice*' build/<dir>/bench/physics_world --slice=raw
// (add -rays to the slice name for the ray fans alone, -steps for the steps alone).

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

constexpr int kSteps = 1000;
constexpr float kDt = 0.02f;
constexpr int kFans = 50, kRaysPerFan = 5;
constexpr float kRayLength = 20.f;
constexpr int kStack = 4;

// Both worlds are built from the same Layout, so the layer and raw Bullet get identical start
// positions and identical rays. A change made here reaches both sides at once.
struct Layout {
  std::vector<Vec3> boxes;
  std::vector<Ray> rays;
};

Layout layout(int n) {
  Layout l;
  // Rounds up so that leftover boxes get a shorter stack of their own, then picks the smallest
  // square grid that holds the stacks: 200 boxes give 50 columns and a side of 8.
  const int columns = (n + kStack - 1) / kStack;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(columns))));
  for (int i = 0; i < n; ++i) {
    const int column = i / kStack, level = i % kStack;
    // Stacks stand 1.6 apart, which leaves 0.6 between unit boxes, and levels are 1.02 apart, so
    // boxes start 0.02 clear of each other and drop into contact. Box 5 of 200 is column 1, level
    // 1, and lands at (-4.8, 1.52, -6.4).
    l.boxes.emplace_back((column % side - side * 0.5f) * 1.6f, 0.5f + level * 1.02f, (column / side - side * 0.5f) * 1.6f);
  }
  // Half the grid's width, 6.4 for a side of 8. The fans stand on a ring 2 units wider, so the
  // ring grows with the scene.
  const float half = side * 0.8f;
  for (int f = 0; f < kFans; ++f) {
    const float a = 6.2831853f * f / kFans;
    // The heights cycle through 0.5, 1.52, 2.54 and 3.56, the starting centres of the four box
    // levels.
    const Vec3 origin(std::cos(a) * (half + 2.f), 0.5f + (f % 4) * 1.02f, std::sin(a) * (half + 2.f));
    // Dropping y keeps the rays level, aimed at the scene's vertical axis. The ring's radius is
    // above 2, so the vector being normalised is not zero.
    const Vec3 in = glm::normalize(Vec3(-origin.x, 0.f, -origin.z));
    for (int r = 0; r < kRaysPerFan; ++r) {
      // Gives -0.4, -0.2, 0, 0.2 and 0.4 radians about the up axis; the middle ray heads straight
      // for the centre.
      const float spread = (r - 2) * 0.2f;
      l.rays.push_back(Ray{origin, glm::normalize(glm::angleAxis(spread, kUp) * in)});
    }
  }
  return l;
}

// Gives each box a component without behaviour of its own, so the layer's times include carrying
// one. The raw scene has no counterpart.
struct Empty : Component {};

// --- Our layer ---------------------------------------------------------------------------------

struct LayerWorld {
  // The scene is constructed from services, so services has to be declared before it.
  MemoryServices services;
  Scene scene{services.services};
  Layout l;
  explicit LayerWorld(int n) : l(layout(n)) {
    GameObject* g = scene.createObject("ground");
    g->transform().setPosition(Vec3(0.f, -0.5f, 0.f));
    // Sizes here are full edge lengths, while btBoxShape in RawWorld takes half extents: 400 x 1 x
    // 400 there is 200, 0.5, 200. Centred at y = -0.5, the ground has its top at 0.
    g->addComponent<BoxCollider>(Vec3(400.f, 1.f, 400.f));
    for (size_t i = 0; i < l.boxes.size(); ++i) {
      GameObject* o = scene.createObject(std::to_string(i));
      o->transform().setPosition(l.boxes[i]);
      o->addComponent<BoxCollider>(Vec3(1.f));
      o->addComponent<Rigidbody>();
      o->addComponent<Empty>();
    }
  }
  // Sums the hit distances, with misses adding nothing, so the casts produce a result the caller
  // can consume.
  float rays() {
    float sum = 0.f;
    RaycastHit hit;
    for (const Ray& r : l.rays)
      if (Physics::raycast(scene, r, kRayLength, hit)) sum += hit.distance;
    return sum;
  }
};

// Kept out of line so that callgrind's toggle can find it by name and count the slice without the
// setup. Within a pass the step comes first, so the rays meet the new poses.
__attribute__((noinline)) float layerSlice(LayerWorld& w, int steps, bool step, bool rays = true) {
  float sum = 0.f;
  for (int i = 0; i < steps; ++i) {
    if (step) w.scene.tick(kDt);
    if (rays) sum += w.rays();
  }
  return sum;
}

// --- Raw Bullet, the same scene ----------------------------------------------------------------

struct RawWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // Takes pointers to the four objects above, which therefore have to be declared first.
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape groundShape{btVector3(200.f, 0.5f, 200.f)};
  std::unique_ptr<btRigidBody> ground;
  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  struct Pose {
    btVector3 p;
    btQuaternion q;
  };
  std::vector<Pose> poses;  // what a game reads back each step
  Layout l;
  explicit RawWorld(int n) : l(layout(n)) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getSolverInfo().m_restitutionVelocityThreshold = 2.f;
    // The layer averages friction (0.6 with 0.6); Bullet multiplies, so sqrt(0.6) each.
    const float friction = std::sqrt(0.6f);
    // Mass 0 makes a body static in Bullet. With no motion state, the pose is set directly on the
    // world transform.
    ground = std::make_unique<btRigidBody>(0.f, nullptr, &groundShape);
    ground->getWorldTransform().setOrigin(btVector3(0, -0.5f, 0));
    ground->setFriction(friction);
    world.addRigidBody(ground.get());
    // Bullet scales angular velocity by (1 - damping)^dt each step. Solving for a factor of 1 -
    // 0.05 * dt, which is 0.999 at 0.02 s, gives a damping of about 0.0488.
    const float angularDamping = 1.f - std::pow(1.f - 0.05f * kDt, 1.f / kDt);
    for (const Vec3& p : l.boxes) {
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
      btVector3 inertia;
      shapes.back()->calculateLocalInertia(1.f, inertia);
      auto b = std::make_unique<btRigidBody>(1.f, nullptr, shapes.back().get(), inertia);
      b->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z));
      b->setFriction(friction);
      b->setDamping(0.f, angularDamping);
      // Without this, settled stacks would fall asleep and later steps would cost almost nothing.
      b->setActivationState(DISABLE_DEACTIVATION);
      // Continuous collision starts once a body moves more than 0.25 in a step, 12.5 units a
      // second at this dt. The swept sphere of 0.4 fits inside the box's half extent of 0.5.
      b->setCcdMotionThreshold(0.25f);
      b->setCcdSweptSphereRadius(0.4f);
      world.addRigidBody(b.get());
      bodies.push_back(std::move(b));
    }
    poses.resize(bodies.size());
  }
  void step() {
    // Zero substeps makes Bullet advance by exactly one step of kDt, without accumulating or
    // interpolating time.
    world.stepSimulation(kDt, 0);
    for (size_t i = 0; i < bodies.size(); ++i) {
      const btTransform& t = bodies[i]->getWorldTransform();
      poses[i] = {t.getOrigin(), t.getRotation()};
    }
  }
  float rays() {
    float sum = 0.f;
    for (const Ray& r : l.rays) {
      const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
      const Vec3 e = r.at(kRayLength);
      const btVector3 to(e.x, e.y, e.z);
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      world.rayTest(from, to, cb);
      // The fraction runs from 0 to 1 along the segment, so 0.25 of a 20-unit ray is a distance of
      // 5, comparable with the layer's hit.distance.
      if (cb.hasHit()) sum += cb.m_closestHitFraction * kRayLength;
    }
    return sum;
  }
};

// Mirrors layerSlice; the two loops have to stay alike for the ratios to mean anything.
__attribute__((noinline)) float rawSlice(RawWorld& w, int steps, bool step, bool rays = true) {
  float sum = 0.f;
  for (int i = 0; i < steps; ++i) {
    if (step) w.step();
    if (rays) sum += w.rays();
  }
  return sum;
}

// --- Benchmarks --------------------------------------------------------------------------------


void LayerStep(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    LayerWorld w(static_cast<int>(state.range(0)));
    w.scene.tick(0.f);  // starts
    state.ResumeTiming();
    benchmark::DoNotOptimize(layerSlice(w, kSteps, true));
  }
}
void RawStep(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    RawWorld w(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    benchmark::DoNotOptimize(rawSlice(w, kSteps, true));
  }
}
void LayerStepOnly(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    LayerWorld w(static_cast<int>(state.range(0)));
    w.scene.tick(0.f);
    state.ResumeTiming();
    benchmark::DoNotOptimize(layerSlice(w, kSteps, true, false));
  }
}
void RawStepOnly(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    RawWorld w(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    benchmark::DoNotOptimize(rawSlice(w, kSteps, true, false));
  }
}
void LayerRays(benchmark::State& state) {
  LayerWorld w(static_cast<int>(state.range(0)));
  // Two simulated seconds let the stacks settle before timing. The timed passes don't step, so
  // each casts the same rays at the same poses.
  for (int i = 0; i < 100; ++i) w.scene.tick(kDt);
  for (auto _ : state) benchmark::DoNotOptimize(layerSlice(w, kSteps, false));
}
void RawRays(benchmark::State& state) {
  RawWorld w(static_cast<int>(state.range(0)));
  for (int i = 0; i < 100; ++i) w.step();
  for (auto _ : state) benchmark::DoNotOptimize(rawSlice(w, kSteps, false));
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // Repetitions share a key, so each overwrites the last and the median, reported after them,
    // replaces those. Other aggregates such as mean and stddev are passed over.
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
        times_[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nLayer / raw Bullet (1.00 = no overhead):\n");
    // These sizes have to match the Arg values registered below, since they form the lookup keys.
    for (const char* n : {"200", "1000", "3000"}) {
      auto ratio = [&](const std::string& ours, const std::string& raw) {
        auto a = times_.find(ours + "/" + n), b = times_.find(raw + "/" + n);
        // A pair with a missing side, for instance under a benchmark filter, prints 0.000.
        return a != times_.end() && b != times_.end() && b->second > 0 ? a->second / b->second : 0.0;
      };
      std::printf("  %5s boxes: steps with ray fans %.3f   steps alone %.3f   ray fans alone %.3f\n", n,
                  ratio("LayerStep", "RawStep"), ratio("LayerStepOnly", "RawStepOnly"), ratio("LayerRays", "RawRays"));
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

// One iteration already holds 1,000 steps; the three repetitions supply the median that
// RatioReporter keeps.
BENCHMARK(RawStep)->Arg(200)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(LayerStep)->Arg(200)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(RawStepOnly)->Arg(200)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(LayerStepOnly)->Arg(200)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(RawRays)->Arg(200)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(LayerRays)->Arg(200)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // The first slice argument is run and ends the program before the benchmark library starts.
    if (std::strncmp(argv[i], "--slice=", 8) != 0) continue;
    const std::string which = argv[i] + 8;
    const bool rays = which.find("-rays") != std::string::npos;
    const bool stepsOnly = which.find("-steps") != std::string::npos;
    float sum = 0.f;
    if (which.rfind("layer", 0) == 0) {
      LayerWorld w(1000);
      w.scene.tick(0.f);
      if (rays)
        for (int k = 0; k < 100; ++k) w.scene.tick(kDt);
      // The suffix flags mean "alone", hence the negations: "layer" steps and casts, "layer-rays"
      // only casts, on a settled scene, and "layer-steps" only steps.
      sum = layerSlice(w, 50, !rays, !stepsOnly);
    } else {
      RawWorld w(1000);
      if (rays)
        for (int k = 0; k < 100; ++k) w.step();
      sum = rawSlice(w, 50, !rays, !stepsOnly);
    }
    std::printf("slice %s: %g\n", which.c_str(), sum);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
