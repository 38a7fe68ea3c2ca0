// The wall course's layout: which templates a level draws from, where the five groups stand, how they
// number themselves, and how a reset lays a fresh course 0.1 s later (also from a paused clock, and
// only once for two quick resets).

#include <gtest/gtest.h>

#include <set>

#include "tests/modes/wallmelee/WallFixture.h"

namespace {

struct RangeCase {
  int templates, level, range;
};

}  // namespace

TEST(WallCourseLayout, DrawRangeNarrowsOnlyForLowLevels) {
  // G = 5: level 1 draws from two templates, G - 2 from G - 1, G - 1 and later from all.
  const RangeCase cases[] = {{5, 1, 2}, {5, 2, 3}, {5, 3, 4}, {5, 4, 5}, {5, 30, 5},
                             {1, 1, 1}, {2, 1, 2}, {5, 0, 1}, {5, -7, 1}};
  for (const RangeCase& c : cases)
    EXPECT_EQ(CreateWallLevel::DrawRange(c.templates, c.level), c.range) << c.templates << " templates, level " << c.level;
}

TEST(WallCourseLayout, LevelsDrawOnlyFromTheirTemplates) {
  // Level -> the templates it may use; every one of them shows up over the seeds.
  const std::pair<int, int> cases[] = {{1, 2}, {3, 4}, {4, 5}};
  for (auto [level, allowed] : cases) {
    std::set<std::string> seen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      WallFixture f(level, seed);
      f.builder(5);
      f.frames(1);
      for (GameWallGroup* g : f.groups()) seen.insert(g->gameObject().name());
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(allowed)) << "level " << level;
    for (int i = allowed; i < 5; ++i) EXPECT_FALSE(seen.count(std::string("G") + std::to_string(i))) << "level " << level;
  }
}

TEST(WallCourseLayout, FiveGroupsEighteenBeyondTheLastWallNumberedInStartOrder) {
  WallFixture f(2, 3);
  CreateWallLevel* b = f.builder(3);
  EXPECT_EQ(b->GetLastWallPosition(), engine::Vec3(0.f, 0.3f, 2.f));  // an empty course ends at z 2
  f.frames(1);                                                          // the builder starts and lays out
  std::vector<GameWallGroup*> gs = f.groups();
  ASSERT_EQ(gs.size(), 5u);
  for (size_t i = 0; i < gs.size(); ++i) {
    const engine::Vec3 p = gs[i]->transform().position();
    EXPECT_FLOAT_EQ(p.x, 0.f);
    EXPECT_FLOAT_EQ(p.y, 0.3f);
    // The first at 2 + 4; each next 14 + 4 beyond the wall of the one before.
    const float expected = i == 0 ? 6.f : gs[i - 1]->gameObject().getComponentInChildren<Wall>()->transform().position().z + 18.f;
    EXPECT_FLOAT_EQ(p.z, expected) << "group " << i;
    EXPECT_EQ(gs[i]->transform().parent(), &b->GroupParent->transform());
  }
  // They started after the whole course was laid, in the order they were spawned.
  for (size_t i = 0; i < gs.size(); ++i) {
    EXPECT_EQ(gs[i]->indexTag, static_cast<int>(i) + 1);
    EXPECT_EQ(gs[i]->createWallLevel.get(), b);
  }
  EXPECT_EQ(b->GetMaxGroup(), gs[4]);
  EXPECT_FLOAT_EQ(b->GetLastWallPosition().z, gs[4]->gameObject().getComponentInChildren<Wall>()->transform().position().z + 14.f);
}

TEST(WallCourseLayout, ResetLaysAFreshCourseATenthOfASecondLater) {
  WallFixture f(1, 5);
  CreateWallLevel* b = f.builder(2);
  f.frames(2);
  std::vector<GameWallGroup*> old = f.groups();
  ASSERT_EQ(old.size(), 5u);
  f.levels->ResetCreateWallLevel();
  for (GameWallGroup* g : old) EXPECT_TRUE(g->gameObject().isDestroying());
  f.seconds(0.08f);
  EXPECT_TRUE(f.groups().empty());
  f.seconds(0.05f);
  std::vector<GameWallGroup*> fresh = f.groups();
  ASSERT_EQ(fresh.size(), 5u);
  EXPECT_FLOAT_EQ(fresh[0]->transform().position().z, 6.f);
  for (size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(fresh[i]->indexTag, static_cast<int>(i) + 1);
  EXPECT_EQ(b->GetMaxGroup(), fresh[4]);
}

TEST(WallCourseLayout, RestartAfterADeathRebuildsFromAPausedClock) {
  // A death pauses the clock and leaves Lost; the wall scenes restart the common way first.
  WallFixture f(1, 2);
  f.builder(2);
  f.frames(2);
  f.gsm->gameState = GameState::Lost;
  f.gsm->StopGame();
  f.levels->ReStartLevel();
  f.levels->ResetCreateWallLevel();
  EXPECT_EQ(f.gsm->gameState, GameState::WaitPlay);
  EXPECT_EQ(f.sc().clock().timeScale(), 1.f);
  f.seconds(0.12f);
  EXPECT_EQ(f.groups().size(), 5u);
}

TEST(WallCourseLayout, TwoQuickResetsLayOneCourse) {
  WallFixture f(1, 4);
  f.builder(2);
  f.frames(2);
  f.levels->ResetCreateWallLevel();
  f.seconds(0.05f);
  f.levels->ResetCreateWallLevel();  // the first fresh course is still waiting
  f.seconds(0.3f);
  std::vector<GameWallGroup*> gs = f.groups();
  ASSERT_EQ(gs.size(), 5u);
  EXPECT_FLOAT_EQ(gs[0]->transform().position().z, 6.f);
  std::set<int> tags;
  for (GameWallGroup* g : gs) tags.insert(g->indexTag);
  EXPECT_EQ(tags, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST(WallCourseLayout, MaxGroupSkipsNegativeTagsAndTakesTheLastOnATie) {
  WallFixture f(1, 1);
  CreateWallLevel* b = f.builder(1);
  b->obstaclesGroup.clear();  // lay nothing on start
  f.frames(1);
  EXPECT_EQ(b->GetMaxGroup(), nullptr);
  auto spawn = [&](int tag) {
    engine::GameObject* g = f.sc().instantiate(*f.group("G0"), engine::Vec3(0.f), engine::kIdentity, &b->GroupParent->transform());
    g->getComponent<GameWallGroup>()->indexTag = tag;
    return g->getComponent<GameWallGroup>();
  };
  GameWallGroup* a = spawn(-1);
  EXPECT_EQ(b->GetMaxGroup(), nullptr);
  GameWallGroup* first = spawn(2);
  GameWallGroup* second = spawn(2);
  EXPECT_EQ(b->GetMaxGroup(), second);
  (void)a;
  (void)first;
}
