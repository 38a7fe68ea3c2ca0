// One decision of a learned runner's policy: 12 observations through a 12-32-32-9 tanh network,
// argmax per branch. Aim: at most 5 us per decision.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Random.h"
#include "engine/agents/Policy.h"

namespace {

engine::Policy runnerPolicy() {
  engine::Random r(7);
  engine::Policy p;
  p.observations = 12;
  p.branches = {6, 3};
  p.inputOffset.assign(12, 0.f);
  p.inputScale.assign(12, 0.1f);
  const int sizes[] = {12, 32, 32, 9};
  for (int i = 0; i < 3; ++i) {
    engine::PolicyLayer l;
    l.inputs = sizes[i];
    l.outputs = sizes[i + 1];
    l.activation = i == 2 ? engine::Activation::Linear : engine::Activation::Tanh;
    for (int k = 0; k < l.inputs * l.outputs; ++k) l.weights.push_back(r.range(-0.5f, 0.5f));
    for (int k = 0; k < l.outputs; ++k) l.bias.push_back(r.range(-0.1f, 0.1f));
    p.layers.push_back(std::move(l));
  }
  return p;
}

void BM_RunnerDecision(benchmark::State& state) {
  const engine::Policy p = runnerPolicy();
  engine::Random r(3);
  std::vector<float> obs(12);
  for (float& x : obs) x = r.range(-20.f, 20.f);
  int actions[2];
  for (auto _ : state) {
    obs[0] += 0.001f;  // a new observation each time
    p.decide(obs, actions);
    benchmark::DoNotOptimize(actions);
  }
}
BENCHMARK(BM_RunnerDecision);

}  // namespace

BENCHMARK_MAIN();
