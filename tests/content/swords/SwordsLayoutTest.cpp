// The sword course's numbers over levels and seeds: every level winnable, the count bounded, a block
// soon in the starting lane, the course growing to level 10.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "content/swords/SwordsAutoPlayer.h"
#include "content/swords/SwordsLayout.h"
#include "engine/Random.h"

using content::SwordsLayout;

namespace {

/// Walks the course in order: `best` takes the panel that leaves the most (gambles at their worst),
/// `most` the most any choice can ever leave (gambles at their best).
struct Walk {
  bool winnable = true;
  int most = 0;
};
Walk walk(const SwordsLayout& l) {
  Walk w;
  int best = content::kStartSwords, most = content::kStartSwords;
  w.most = most;
  size_t f = 0;
  for (const auto& wall : l.panelWalls) {
    while (f < l.fruitWalls.size() && l.fruitWalls[f].triggerZ < wall.z) {
      w.winnable = w.winnable && best > l.fruitWalls[f].fruits;
      best -= l.fruitWalls[f].fruits;
      most = std::max(0, most - l.fruitWalls[f].fruits);
      ++f;
    }
    int b = std::numeric_limits<int>::min(), m = std::numeric_limits<int>::min();
    for (const auto& p : wall.panels) {
      b = std::max(b, content::swordsAfterPanel(best, p, false));
      m = std::max(m, content::swordsAfterPanel(most, p, true));
    }
    best = b;
    most = m;
    w.most = std::max(w.most, most);
  }
  for (; f < l.fruitWalls.size(); ++f) {
    w.winnable = w.winnable && best > l.fruitWalls[f].fruits;
    best -= l.fruitWalls[f].fruits;
  }
  return w;
}

}  // namespace

TEST(SwordsLayout, EveryLevelIsWinnableWithTheCountAtMostSixtyAndABlockInTheStartLane) {
  for (int level = 1; level <= 20; ++level) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
      engine::Random random(seed);
      const SwordsLayout l = content::makeSwordsLayout(level, random);
      const Walk w = walk(l);
      EXPECT_TRUE(w.winnable);
      EXPECT_LE(w.most, content::kMaxSwords);
      // A runner never steered meets a block within its first 10 s (9 units a second).
      EXPECT_TRUE(std::any_of(l.blocks.begin(), l.blocks.end(), [](const content::SwordsBlock& b) {
        return std::abs(b.x) < 0.5f * content::kBlockWidth + 0.4f && b.z <= 90.f;
      }));
      for (const auto& wall : l.panelWalls) {
        EXPECT_TRUE(wall.panels.size() == 2 || wall.panels.size() == 3);
        for (const auto& p : wall.panels) EXPECT_TRUE(p.addType >= 0 && p.addType <= 2);
      }
      EXPECT_GT(l.finishZ, l.fruitWalls.back().z);
      EXPECT_GT(l.endZ, l.finishZ);
    }
  }
}

TEST(SwordsLayout, TheCourseGrowsToLevelTenAndItsFruitWallsWithTheLevel) {
  float lastLength = 0.f;
  int lastFruits = 0;
  for (int level = 1; level <= 14; ++level) {
    engine::Random random(3);
    const SwordsLayout l = content::makeSwordsLayout(level, random);
    if (level <= 10)
      EXPECT_GT(l.finishZ, lastLength) << level;
    else
      EXPECT_EQ(l.finishZ, lastLength) << level;
    EXPECT_GE(l.fruitWalls.front().fruits, lastFruits) << level;
    lastLength = l.finishZ;
    lastFruits = l.fruitWalls.front().fruits;
  }
  engine::Random random(3);
  EXPECT_GT(content::makeSwordsLayout(20, random).fruitWalls.front().fruits,
            content::makeSwordsLayout(1, random).fruitWalls.front().fruits);
}

TEST(SwordsLayout, TheBotReadsPanelLabels) {
  struct Case {
    const char* label;
    int count, value;
  };
  for (const Case& c : {Case{"+3", 4, 7}, Case{"X2", 5, 10}, Case{"X3", 0, 0}, Case{"??", 5, 4},
                        Case{"", 5, std::numeric_limits<int>::min()}, Case{"-2", 5, std::numeric_limits<int>::min()}})
    EXPECT_EQ(content::SwordsAutoPlayer::Value(c.label, c.count), c.value) << c.label;
}
