/*
 * Climbs a fitness score by trying noisy copies of one parameter vector and stepping towards the
 * better ones. A caller asks member for each candidate of the current generation, scores them,
 * then passes the scores to update in member order. Noise is not stored: member and update both
 * rebuild it through pairNoise from the seed and generation_, so scores must belong to the
 * generation that update is about to close.
 */
#include "engine/agents/EvolutionStrategy.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/Random.h"

namespace engine {

namespace {
// Mixes the bits so that neighbouring inputs, such as pairs 3 and 4, give unrelated seeds.
uint64_t mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}
}  // namespace

std::vector<float> centredRanks(std::span<const double> fitness) {
  const size_t n = fitness.size();
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return fitness[a] < fitness[b]; });
  std::vector<float> ranks(n, 0.f);
  // A single member would divide by n - 1 = 0 below, so it keeps rank 0.
  if (n < 2) return ranks;
  for (size_t r = 0; r < n; ++r)
    ranks[order[r]] = static_cast<float>(r) / static_cast<float>(n - 1) - 0.5f;
  return ranks;
}

std::vector<float> pairNoise(uint64_t seed, int generation, int pair, size_t n) {
  // Each mix runs before the next number is added, so generation 1 pair 2 and generation 2 pair 1
  // do not share a seed. The final | 1u keeps the seed from being zero.
  Random dice(mix(mix(mix(seed) + static_cast<uint64_t>(generation)) + static_cast<uint64_t>(pair)) | 1u);
  std::vector<float> e(n);
  constexpr double kTwoPi = 6.283185307179586;
  for (size_t i = 0; i < n; i += 2) {
    // Box-Muller from two uniforms in (0, 1].
    const double u1 = (static_cast<double>(dice.next() >> 11) + 1.0) / 9007199254740993.0;
    const double u2 = static_cast<double>(dice.next() >> 11) / 9007199254740992.0;
    const double r = std::sqrt(-2.0 * std::log(u1));
    e[i] = static_cast<float>(r * std::cos(kTwoPi * u2));
    if (i + 1 < n) e[i + 1] = static_cast<float>(r * std::sin(kTwoPi * u2));
  }
  return e;
}

EvolutionStrategy::EvolutionStrategy(std::vector<float> initial, EvolutionSettings settings, uint64_t seed)
    : theta_(std::move(initial)), m_(theta_.size(), 0.f), v_(theta_.size(), 0.f), settings_(settings), seed_(seed) {
  // An odd population loses its last member and the minimum is one pair: 7 becomes 6, and 1 or
  // less becomes 2.
  settings_.population = std::max(2, settings_.population - settings_.population % 2);
}

std::vector<float> EvolutionStrategy::member(int member) const {
  std::vector<float> p = theta_;
  const std::vector<float> e = pairNoise(seed_, generation_, member / 2, theta_.size());
  const float sign = member % 2 == 0 ? 1.f : -1.f;
  for (size_t i = 0; i < p.size(); ++i) p[i] += sign * settings_.sigma * e[i];
  return p;
}

void EvolutionStrategy::update(std::span<const double> fitness) {
  const int pop = settings_.population;
  const std::vector<float> ranks = centredRanks(fitness.first(std::min(fitness.size(), static_cast<size_t>(pop))));
  std::vector<double> g(theta_.size(), 0.0);
  for (int pair = 0; pair < pop / 2; ++pair) {
    const size_t a = static_cast<size_t>(2 * pair), b = a + 1;
    if (b >= ranks.size()) break;
    // The pair shares e with opposite signs, so rank_a * e - rank_b * e folds into one weight.
    // With four members ranked 0.5, -0.5, 1/6 and -1/6, the pairs weigh 1 and 1/3.
    const double w = static_cast<double>(ranks[a]) - static_cast<double>(ranks[b]);
    if (w == 0.0) continue;
    const std::vector<float> e = pairNoise(seed_, generation_, pair, theta_.size());
    for (size_t i = 0; i < g.size(); ++i) g[i] += w * e[i];
  }
  // Advances only after the noise was rebuilt, and before the powers below: the first update needs
  // exponent 1, as exponent 0 would make c1 and c2 zero.
  ++generation_;
  const double scale = 1.0 / (static_cast<double>(pop) * settings_.sigma);
  const double b1 = settings_.beta1, b2 = settings_.beta2;
  const double c1 = 1.0 - std::pow(b1, generation_), c2 = 1.0 - std::pow(b2, generation_);
  for (size_t i = 0; i < theta_.size(); ++i) {
    const double gi = g[i] * scale;
    m_[i] = static_cast<float>(b1 * m_[i] + (1.0 - b1) * gi);
    v_[i] = static_cast<float>(b2 * v_[i] + (1.0 - b2) * gi * gi);
    const double mh = m_[i] / c1, vh = v_[i] / c2;
    theta_[i] = static_cast<float>(theta_[i] + settings_.step * mh / (std::sqrt(vh) + settings_.epsilon));
  }
}

}  // namespace engine
