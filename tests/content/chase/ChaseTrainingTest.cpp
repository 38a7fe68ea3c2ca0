// The chase's training stage: seeds, episode starts, the scripted evader, the baselines.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/chase/ChaseStage.h"
#include "content/chase/ChaseTraining.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/physics/Rigidbody.h"
#include "modes/learned/TorchAiAgent.h"

namespace {

using content::kChaseHalf;
using engine::Vec3;

// Training seeds stay below kHeldOutSeedBase and held-out seeds start at it, so a policy is never
// judged on an episode it may have trained on.
TEST(ChaseTraining, TrainingAndHeldOutSeedsNeverMeet) {
  std::set<uint64_t> seen;
  for (uint64_t seed : {0ull, 1ull, 24ull, 999999ull, 123456789ull})
    for (int g = 0; g < 300; ++g)
      for (int e = 0; e < 8; ++e) {
        const uint64_t s = content::trainingEpisodeSeed(seed, g, e);
        EXPECT_LT(s, content::kHeldOutSeedBase);
        seen.insert(s);
      }
  // Spread out, not a handful of repeats.
  EXPECT_GT(seen.size(), 11900u);
  for (int i = 0; i < 200; ++i) EXPECT_GE(content::heldOutEpisodeSeed(i), content::kHeldOutSeedBase);
  // Held-out seeds simply count up from the base: index 0 gives 1000000 and index 199 gives
  // 1000199.
  EXPECT_EQ(content::heldOutEpisodeSeed(0), 1000000u);
  EXPECT_EQ(content::heldOutEpisodeSeed(199), 1000199u);
}

TEST(ChaseTraining, EpisodeStartsAreFiveApartAndClearOfTheEdges) {
  for (uint64_t s = 0; s < 500; ++s) {
    const content::EpisodeStart st = content::episodeStart(s);
    // The length is taken between the two positions of one start, so a chaser can't begin within
    // reach of its hero.
    EXPECT_GE(glm::length(st.chaser - st.hero), content::kEpisodeStartApart) << s;
    for (Vec3 p : {st.hero, st.chaser}) {
      EXPECT_LE(std::fabs(p.x), kChaseHalf - 1.f) << s;
      EXPECT_LE(std::fabs(p.z), kChaseHalf - 1.f) << s;
    }
  }
  // The start depends on the seed alone; this is what lets two policies be compared on the same
  // episodes.
  const content::EpisodeStart a = content::episodeStart(77), b = content::episodeStart(77);
  EXPECT_EQ(a.hero, b.hero);
  EXPECT_EQ(a.chaser, b.chaser);
}

TEST(ChaseTraining, TheEvaderKeepsOffTheEdgesAndFleesANearChaser) {
  engine::MemoryServices services;
  engine::Scene scene(services.services, 3);
  scene.beginBuild();
  content::buildChaseIsland(scene);
  engine::GameObject* hero = content::buildChaseHero(scene, Vec3(6.5f, 0.f, 6.5f));
  auto* evader = hero->addComponent<content::ScriptedEvader>();
  // A fixed seed for the evader's own random choices, so the walk and its farthest point are the
  // same each time the test runs.
  evader->dice.setSeed(11);
  engine::Handle<content::ScriptedEvader> walk(evader);
  // The evader takes over the hero's movement here: HeroPace calls its Step through this callback,
  // so no input is needed.
  hero->getComponent<content::HeroPace>()->move = [walk] { walk->Step(); };
  // A standing chaser in the corner the hero starts by: the hero is driven toward the edges.
  engine::GameObject* chaser = content::buildChaser(scene, *hero, Vec3(5.f, 0.f, 5.f), "Chaser1");
  // With its agent switched off the chaser holds its place, and the direction away from it can be
  // worked out from the fixed point (5, 5).
  chaser->getComponent<content::ChaserAgent>()->setEnabled(false);
  // The evader only flees from chasers in this list, so building one in the scene isn't enough.
  evader->chasers.emplace_back(chaser);
  scene.endBuild();
  float farthest = 0.f;
  bool fled = false;
  // 2000 steps of 0.02 s, which is 40 s of walking, long enough to meet the edges many times.
  for (int step = 0; step < 50 * 40; ++step) {
    scene.tick(0.02f);
    const Vec3 p = hero->transform().position();
    farthest = std::max({farthest, std::fabs(p.x), std::fabs(p.z)});
    // Checked on the second tick, when the hero has hardly left its start and the chaser is still
    // near.
    if (step == 1) {
      const Vec3 away = glm::normalize(Vec3(p.x - 5.f, 0.f, p.z - 5.f));
      const Vec3 v = hero->getComponent<engine::Rigidbody>()->velocity();
      // Its walk shows in the body's velocity, at the hero's speed, away from the chaser.
      EXPECT_NEAR(glm::length(Vec3(v.x, 0.f, v.z)), content::kChaseHeroSpeed, 0.05f);
      // A dot product above 0.7 allows about 45 degrees either side of straight away, which leaves
      // the evader room to turn from the corner.
      fled = glm::dot(glm::normalize(Vec3(v.x, 0.f, v.z)), away) > 0.7f;
    }
  }
  EXPECT_TRUE(fled);
  // The evader turns back one unit before the edge; the extra 0.08 allows for a small overshoot.
  EXPECT_LE(farthest, kChaseHalf - 1.f + 0.08f);
  EXPECT_GT(hero->transform().position().y, -0.1f);
}

TEST(ChaseTraining, EpisodesRepeatAndTheFallbackNeverCatches) {
  // The scripted and fallback brains decide without a policy, so nullptr is passed for it.
  const content::ChaseEpisode a = content::runChaseEpisode(nullptr, content::ChaseBrain::Scripted, 5, 4.f);
  const content::ChaseEpisode b = content::runChaseEpisode(nullptr, content::ChaseBrain::Scripted, 5, 4.f);
  // Exact equality on purpose: with the same seed and brain, a difference in the last digit
  // already means that the episodes don't repeat.
  EXPECT_EQ(a.episodeReturn, b.episodeReturn);
  EXPECT_EQ(a.seconds, b.seconds);
  const content::ChaseEpisode still = content::runChaseEpisode(nullptr, content::ChaseBrain::Fallback, 5, 4.f);
  EXPECT_FALSE(still.caught);
  EXPECT_FALSE(still.fell);
  // 40 decisions of -0.01 in 4 s.
  EXPECT_NEAR(still.episodeReturn, -0.4, 1e-4);
}

TEST(ChaseTraining, GenerationsMixStandingSlowAndWalkingEvaders) {
  using content::EvaderKind;
  // Of every four episodes: one standing, one slow, two at the hero's speed.
  const EvaderKind want[] = {EvaderKind::Standing, EvaderKind::Slow, EvaderKind::Moving, EvaderKind::Moving};
  // Twelve episodes are three rounds of the pattern: 0, 4 and 8 stand, 1, 5 and 9 are slow, and
  // the rest walk.
  for (int e = 0; e < 12; ++e) EXPECT_EQ(content::trainingEvader(e), want[e % 4]) << e;
  EXPECT_FLOAT_EQ(content::evaderSpeed(EvaderKind::Moving), content::kChaseHeroSpeed);
  EXPECT_FLOAT_EQ(content::evaderSpeed(EvaderKind::Standing), 0.f);
  EXPECT_LT(content::evaderSpeed(EvaderKind::Slow), 0.8f * TorchAiAgent::kMaxSpeedMultiplier);
  // The kind reaches the stage: the scripted chaser runs down a standing hero it cannot catch walking.
  int standingCaught = 0, movingCaught = 0;
  // Both kinds run on the same six seeds with the same brain, so the evader's speed is the only
  // difference between the two counts.
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    const content::ChaseEpisode still =
        content::runChaseEpisode(nullptr, content::ChaseBrain::Scripted, seed, 15.f, EvaderKind::Standing);
    const content::ChaseEpisode walking =
        content::runChaseEpisode(nullptr, content::ChaseBrain::Scripted, seed, 15.f, EvaderKind::Moving);
    standingCaught += still.caught;
    movingCaught += walking.caught;
  }
  // Bounds rather than exact counts: at least four of six standing heroes are caught, and at most
  // one walking hero.
  EXPECT_GE(standingCaught, 4);
  EXPECT_LE(movingCaught, 1);
}

}  // namespace
