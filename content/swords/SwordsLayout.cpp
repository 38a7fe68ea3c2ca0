#include "content/swords/SwordsLayout.h"

#include <algorithm>

#include "engine/Random.h"

namespace content {

namespace {

constexpr float kFirstWallZ = 14.f;
constexpr float kSectionLength = 36.f;
// Offsets inside a section, from its panel wall.
constexpr float kBlockOffset = 12.f;
constexpr float kFruitTriggerOffset = 20.f;
constexpr float kFruitWallOffset = 30.f;
constexpr float kBlockLanes[3] = {-2.4f, 0.f, 2.4f};
constexpr int kMaxFruits = 24;
// A gamble "??" with N adds N - 11 ... N - 1.
constexpr int kGambleLow = 11;

int sections(int level) { return 3 + std::clamp(level, 1, 10); }

/// Fruits of the fruit wall of section k (k >= 1).
int fruitsAt(int level, int k) { return std::min(1 + (std::max(level, 1) + 1) / 2 + k, kMaxFruits); }

/// The best panel of a wall for a count `b` that should reach `target`.
SwordsPanel goodPanel(int b, int target, engine::Random& r) {
  SwordsPanel p;
  for (int n : {2, 3}) {
    if (b <= 8 && b * n >= target && b * n <= kMaxSwords && b * (n - 1) >= 2) {
      p.addType = 1;
      p.addNum = n;
      return p;
    }
  }
  p.addType = 0;
  p.addNum = std::clamp(std::max(target - b, 2) + r.range(0, 3), 2, kMaxSwords - b);
  return p;
}

/// A weaker panel: it never leaves more than the best one, even at a gamble's best draw.
SwordsPanel weakPanel(int b, int bestGain, engine::Random& r) {
  SwordsPanel p;
  if (r.range(0, 2) == 0) {
    p.addType = 2;
    p.addNum = r.range(3, std::clamp(bestGain + 1, 3, kGambleLow) + 1);  // best draw: + N - 1 <= bestGain
  } else {
    p.addType = 0;
    p.addNum = r.range(1, std::max(2, bestGain));  // 1 ... bestGain - 1
  }
  (void)b;
  return p;
}

}  // namespace

int swordsAfterPanel(int count, const SwordsPanel& panel, bool best) {
  switch (panel.addType) {
    case 0: return count + panel.addNum;
    case 1: return count * panel.addNum;
    case 2: return count + (best ? panel.addNum - 1 : panel.addNum - kGambleLow);
    default: return count;
  }
}

SwordsLayout makeSwordsLayout(int level, engine::Random& r) {
  SwordsLayout out;
  out.level = std::max(level, 1);
  const int n = sections(out.level);
  int best = kStartSwords;
  for (int k = 0; k < n; ++k) {
    const float z = kFirstWallZ + kSectionLength * static_cast<float>(k);
    // The fruit wall this section ends with (none in the first): the best panel aims above it.
    const int fruits = k == 0 ? 0 : fruitsAt(out.level, k);
    const int target = k == 0 ? fruitsAt(out.level, 1) + 2 : fruits + 2 + r.range(0, 3);

    SwordsPanelWall wall;
    wall.z = z;
    const int count = k % 2 == 0 ? 3 : 2;
    const float width = 9.f / static_cast<float>(count);
    const SwordsPanel good = goodPanel(best, target, r);
    const int gain = swordsAfterPanel(best, good, true) - best;
    const int goodAt = r.range(0, count);
    for (int i = 0; i < count; ++i) {
      SwordsPanel p = i == goodAt ? good : weakPanel(best, gain, r);
      p.width = width;
      p.x = -4.5f + width * (static_cast<float>(i) + 0.5f);
      wall.panels.push_back(p);
    }
    out.panelWalls.push_back(wall);
    best += gain;

    // Blocks: one lane closed, two from level 5; the first section's block stands in the start lane.
    int lane = k == 0 ? 1 : r.range(0, 3);
    out.blocks.push_back({kBlockLanes[lane], z + kBlockOffset});
    if (out.level >= 5) {
      const int other = (lane + 1 + r.range(0, 2)) % 3;
      out.blocks.push_back({kBlockLanes[other], z + kBlockOffset});
    }

    if (fruits > 0) {
      out.fruitWalls.push_back({z + kFruitTriggerOffset, z + kFruitWallOffset, fruits});
      best -= fruits;
    }
  }
  out.finishZ = kFirstWallZ + kSectionLength * static_cast<float>(n);
  out.endZ = out.finishZ + 24.f;
  return out;
}

}  // namespace content
