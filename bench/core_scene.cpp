// The cost of the scene's hook dispatch and of template churn.
//
// HookDispatch/ManagerLoop: 10,000 components updated per frame, driven once by the scene's update
// hooks and once by a hand-written manager loop calling the same work on the same components; the
// ratio of the two is printed at the end (1.0 = the hooks cost nothing over a plain loop). "light"
// moves a point (about 2 ns of work, so the dispatch shows), "steering" also turns a heading.
// TemplateChurn: 1,000 objects built from a template (root, child, two components, one timed
// sequence) and destroyed within each frame.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/Scene.h"

using namespace engine;

namespace {

constexpr int kComponents = 10000;
constexpr float kFrame = 1.f / 60.f;

/// A component that moves a point each frame; the heavy kind also turns a heading, as a steering
/// component would. `integrate` is the work itself, shared by both drivers.
template <bool kHeavy>
struct MoverT : Component {
  Vec3 position{0.f};
  Vec3 velocity{1.f, 0.5f, -0.25f};
  Quat heading = kIdentity;
  void integrate(float dt) {
    position += velocity * dt;
    if (position.x > 10.f || position.x < -10.f) velocity.x = -velocity.x;
    if constexpr (kHeavy) {
      const Quat turn = glm::angleAxis(dt, Vec3(0.f, 1.f, 0.f));
      heading = glm::normalize(turn * heading);
      velocity = heading * Vec3(0.f, 0.f, glm::length(velocity));
    }
  }
  void update() override { integrate(kFrame); }
};
using Mover = MoverT<false>;

template <bool kHeavy>
struct World {
  MemoryServices services;
  Scene scene{services.services};
  std::vector<MoverT<kHeavy>*> movers;
  World() {
    for (int i = 0; i < kComponents; ++i)
      movers.push_back(scene.createObject(std::to_string(i))->template addComponent<MoverT<kHeavy>>());
    scene.tick(kFrame);  // starts, and the unused hooks leave their lists
  }
};

template <bool kHeavy>
void HookDispatch(benchmark::State& state) {
  World<kHeavy> w;
  // A zero-length frame runs the per-frame hooks but no physics step, so the tick is the hook walk.
  for (auto _ : state) w.scene.tick(0.f);
  benchmark::DoNotOptimize(w.movers.front()->position);
  state.SetItemsProcessed(state.iterations() * kComponents);
}

template <bool kHeavy>
void ManagerLoop(benchmark::State& state) {
  World<kHeavy> w;
  for (auto _ : state) {
    for (auto* m : w.movers) m->integrate(kFrame);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(w.movers.front()->position);
  state.SetItemsProcessed(state.iterations() * kComponents);
}

/// Spins, and removes itself after a lifetime, as the game's drawn steps and coins do.
struct Spin : Component {
  float angle = 0.f;
  void start() override {
    after(30.f, [this] { scene().destroy(&gameObject()); });
  }
  void update() override { angle += 1.f; }
};

void TemplateChurn(benchmark::State& state) {
  MemoryServices services;
  Scene scene(services.services);
  const Template* t = scene.addTemplate({"Coin", [](GameObject& root) {
                                           root.addComponent<Spin>();
                                           root.scene().createObject("Mesh", &root)->addComponent<Mover>();
                                         }});
  std::vector<GameObject*> made;
  made.reserve(1000);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) made.push_back(scene.instantiate(*t, Vec3(float(i), 0.f, 0.f), kIdentity));
    for (GameObject* o : made) scene.destroy(o);
    made.clear();
    scene.tick(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}

BENCHMARK(HookDispatch<false>)->Name("HookDispatch/light");
BENCHMARK(ManagerLoop<false>)->Name("ManagerLoop/light");
BENCHMARK(HookDispatch<true>)->Name("HookDispatch/steering");
BENCHMARK(ManagerLoop<true>)->Name("ManagerLoop/steering");
BENCHMARK(TemplateChurn)->Unit(benchmark::kMicrosecond);

/// Prints as usual and keeps each benchmark's time for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ns;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
        ns[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto find = [&](const char* prefix) {
    for (const auto& [name, t] : reporter.ns)
      if (name.rfind(prefix, 0) == 0) return t;
    return 0.0;
  };
  for (const char* kind : {"light", "steering"}) {
    const double hooks = find((std::string("HookDispatch/") + kind).c_str());
    const double manager = find((std::string("ManagerLoop/") + kind).c_str());
    if (hooks > 0 && manager > 0)
      std::printf("%s update over %d components: hook %.2f ns, manager loop %.2f ns per component, ratio %.2f\n",
                  kind, kComponents, hooks / kComponents, manager / kComponents, hooks / manager);
  }
  benchmark::Shutdown();
  return 0;
}
