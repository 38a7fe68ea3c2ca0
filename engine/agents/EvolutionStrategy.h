#pragma once
// Evolution strategies for a flat vector of parameters: each generation a population of antithetic
// pairs (member 2k tries theta + sigma e_k, member 2k + 1 theta - sigma e_k), the members' fitness
// turned into centred ranks (from -0.5 for the worst to 0.5 for the best, ties by member order), and
// an Adam step up the estimated gradient sum_i rank_i e_i / (population sigma).
//
// Deterministic: the noise e_k of a generation depends only on the seed, the generation and the pair,
// so members may be tried anywhere in any order; the update sums in member order.

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct EvolutionSettings {
  int population = 48;  // even: population / 2 antithetic pairs
  float sigma = 0.05f;
  float step = 0.02f;
  float beta1 = 0.9f;
  float beta2 = 0.999f;
  float epsilon = 1e-8f;
};

/// Centred ranks of `fitness`: the lowest gets -0.5, the highest 0.5, evenly between (equal values by
/// member order). One member gets 0.
std::vector<float> centredRanks(std::span<const double> fitness);

/// Standard normal noise of pair `pair` in `generation` (n values).
std::vector<float> pairNoise(uint64_t seed, int generation, int pair, size_t n);

class EvolutionStrategy {
 public:
  EvolutionStrategy(std::vector<float> initial, EvolutionSettings settings, uint64_t seed);

  const std::vector<float>& parameters() const { return theta_; }
  const EvolutionSettings& settings() const { return settings_; }
  int generation() const { return generation_; }

  /// The parameters member `member` of the current generation tries.
  std::vector<float> member(int member) const;
  /// The Adam step from the members' fitness (one per member, in member order); next generation.
  void update(std::span<const double> fitness);

 private:
  std::vector<float> theta_, m_, v_;
  EvolutionSettings settings_;
  uint64_t seed_;
  int generation_ = 0;
};

}  // namespace engine
