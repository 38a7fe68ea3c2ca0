// Evolution strategies: antithetic pairs, centred ranks and the Adam step on a small quadratic.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/agents/EvolutionStrategy.h"

namespace {

// Fitness as the negated squared distance: 0 at the optimum, negative elsewhere, so higher is
// better. From all zeros the optimum used below scores about -1.34.
double quadratic(const std::vector<float>& p, const std::vector<float>& optimum) {
  double s = 0.0;
  for (size_t i = 0; i < p.size(); ++i) s -= (p[i] - optimum[i]) * (p[i] - optimum[i]);
  return s;
}

TEST(EvolutionStrategy, UpdatesOnASmallQuadraticMoveTowardItsOptimum) {
  const std::vector<float> optimum = {0.5f, -0.3f, 0.8f, 0.f, -0.6f};
  engine::EvolutionStrategy es(std::vector<float>(optimum.size(), 0.f), {.population = 16, .sigma = 0.05f, .step = 0.02f},
                               7);
  const double start = quadratic(es.parameters(), optimum);
  double previous = start;
  int worse = 0;
  for (int g = 0; g < 150; ++g) {
    std::vector<double> fitness;
    // Entry m has to be the score of member m, since update matches fitness to members by
    // position. All 16 are scored before update moves the parameters they are built around.
    for (int m = 0; m < 16; ++m) fitness.push_back(quadratic(es.member(m), optimum));
    es.update(fitness);
    const double now = quadratic(es.parameters(), optimum);
    worse += now < previous;
    previous = now;
  }
  // Both values are negative, so greater means nearer the optimum: from -1.34 the result has to
  // rise above about -0.027.
  EXPECT_GT(previous, start * 0.02) << "not near enough";
  EXPECT_LT(std::fabs(previous), std::fabs(start) * 0.05);
  for (size_t i = 0; i < optimum.size(); ++i) EXPECT_NEAR(es.parameters()[i], optimum[i], 0.1f) << i;
  EXPECT_EQ(es.generation(), 150);
}

TEST(EvolutionStrategy, MembersComeInAntitheticPairsWithNoiseFromSeedGenerationAndPair) {
  const std::vector<float> theta = {1.f, 2.f, -3.f, 0.25f};
  engine::EvolutionStrategy es(theta, {.population = 6, .sigma = 0.1f}, 42);
  for (int pair = 0; pair < 3; ++pair) {
    // Members 2k and 2k + 1 use the noise of pair k with opposite signs, so their mean is theta
    // again: 1 + 0.1e and 1 - 0.1e average to 1. The generation passed below is 0 because no
    // update has run.
    const std::vector<float> plus = es.member(2 * pair), minus = es.member(2 * pair + 1);
    const std::vector<float> e = engine::pairNoise(42, 0, pair, theta.size());
    for (size_t i = 0; i < theta.size(); ++i) {
      EXPECT_FLOAT_EQ(0.5f * (plus[i] + minus[i]), theta[i]);
      EXPECT_NEAR(plus[i], theta[i] + 0.1f * e[i], 1e-6f);
    }
  }
  // Other pairs, generations and seeds draw other noise; the same ones draw the same.
  EXPECT_NE(engine::pairNoise(42, 0, 0, 4), engine::pairNoise(42, 0, 1, 4));
  EXPECT_NE(engine::pairNoise(42, 0, 0, 4), engine::pairNoise(42, 1, 0, 4));
  EXPECT_NE(engine::pairNoise(42, 0, 0, 4), engine::pairNoise(43, 0, 0, 4));
  EXPECT_EQ(engine::pairNoise(42, 3, 2, 4), engine::pairNoise(42, 3, 2, 4));
  // An odd population is taken as the even one below it.
  engine::EvolutionStrategy odd(theta, {.population = 7}, 1);
  EXPECT_EQ(odd.settings().population, 6);
}

TEST(EvolutionStrategy, CentredRanksSpanMinusHalfToHalfWithTiesByMemberOrder) {
  struct Case {
    std::vector<double> fitness;
    std::vector<float> ranks;
  };
  // A rank is the position in ascending order divided by n - 1, less a half: of five values 1.0 is
  // fourth, so 3/4 - 0.5 = 0.25. A single member has no span to divide by and gets 0.
  const Case cases[] = {
      {{3.0, 1.0, 2.0}, {0.5f, -0.5f, 0.f}},
      {{-20.0, 1.0, -0.3, 0.9, 100.0}, {-0.5f, 0.25f, -0.25f, 0.f, 0.5f}},
      {{1.0, 1.0, 1.0, 1.0}, {-0.5f, -1.f / 6.f, 1.f / 6.f, 0.5f}},
      {{5.0}, {0.f}},
  };
  for (const Case& c : cases) {
    const std::vector<float> r = engine::centredRanks(c.fitness);
    ASSERT_EQ(r.size(), c.ranks.size());
    for (size_t i = 0; i < r.size(); ++i) EXPECT_NEAR(r[i], c.ranks[i], 1e-6f) << i;
  }
  // Ranks, not values: a huge outlier moves the step no more than a small lead.
  const std::vector<float> theta(3, 0.f);
  engine::EvolutionStrategy a(theta, {.population = 4}, 5), b(theta, {.population = 4}, 5);
  // Both lists order the members alike (positions 1, 0, 3, 2), and the same seed gives the same
  // noise, so the parameters can be compared exactly.
  a.update(std::vector<double>{1.0, 0.0, 3.0, 2.0});
  b.update(std::vector<double>{10.0, 0.0, 1e9, 20.0});
  EXPECT_EQ(a.parameters(), b.parameters());
}

}  // namespace
