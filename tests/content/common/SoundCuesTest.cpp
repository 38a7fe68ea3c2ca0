/*
 * Synthesizes each named cue and measures its length, peak and rate of zero crossings, to check
 * that cues are audible, bounded in level and distinguishable from one another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/common/SoundCues.h"

namespace {
struct Shape {
  float seconds, peak, crossingsPerSecond;
};
Shape shape(const std::vector<float>& s) {
  Shape out{static_cast<float>(s.size()) / content::kCueSampleRate, 0.f, 0.f};
  int crossings = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    out.peak = std::max(out.peak, std::fabs(s[i]));
    // A sign change between neighbours is one crossing; the first sample has no neighbour before
    // it.
    if (i && (s[i - 1] < 0.f) != (s[i] < 0.f)) ++crossings;
  }
  out.crossingsPerSecond = crossings / out.seconds;
  return out;
}
}  // namespace

TEST(SoundCues, EveryCueIsShortAudibleAndUnclipped) {
  std::set<int> lengths, pitches;
  for (std::string_view name : content::cueNames()) {
    const std::vector<float> s = content::synthesizeCue(name);
    const Shape sh = shape(s);
    EXPECT_GT(sh.seconds, 0.05f) << name;
    EXPECT_LT(sh.seconds, 1.5f) << name;
    EXPECT_GT(sh.peak, 0.5f) << name;
    EXPECT_LE(sh.peak, 0.71f) << name;
    EXPECT_LT(std::fabs(s.front()) + std::fabs(s.back()), 0.05f) << name;  // soft edges, no click
    // Cues are sorted into coarse bins: 0.234 s falls into bin 23, and 1234 crossings per second
    // into bin 12.
    lengths.insert(static_cast<int>(sh.seconds * 100));
    pitches.insert(static_cast<int>(sh.crossingsPerSecond / 100));
  }
  // Told apart by length and brightness.
  EXPECT_GE(lengths.size(), 7u);
  EXPECT_GE(pitches.size(), 6u);
  // An unknown name gives no samples.
  EXPECT_TRUE(content::synthesizeCue("nothing").empty());
}
