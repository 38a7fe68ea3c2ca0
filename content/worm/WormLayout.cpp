#include "content/worm/WormLayout.h"

#include <algorithm>
#include <random>

namespace content {

namespace {

using Kind = WormPiece::Kind;

// Track length: about 30 s of running on level 1, about 60 s on level 20.
constexpr float kFirstFinish = 215.f;
constexpr float kFinishPerLevel = 18.5f;
// The opening: orbs in a side lane, then plates across the middle.
constexpr float kFirstOrbs = 10.f;
constexpr float kFirstPlates = 24.f;
// Rows after the opening, and the clear run before the gate.
constexpr float kRowGapFirst = 10.f;
constexpr float kRowGapLast = 7.5f;
constexpr float kClearBeforeGate = 12.f;

void orbLine(WormLayout& l, int lane, float z, int count, float step = 1.1f) {
  for (int i = 0; i < count; ++i) l.pieces.push_back({Kind::Orb, lane, z + step * static_cast<float>(i)});
}

void coinLine(WormLayout& l, int lane, float z, int count) {
  for (int i = 0; i < count; ++i) l.pieces.push_back({Kind::Coin, lane, z + 1.f * static_cast<float>(i)});
}

}  // namespace

WormLayout makeWormLayout(int level) {
  level = std::max(level, 1);
  WormLayout l;
  l.level = level;
  l.finishZ = kFirstFinish + kFinishPerLevel * static_cast<float>(std::min(level, kWormLayouts) - 1);
  std::mt19937 rng(0x5eed0u + static_cast<unsigned>(level) * 7919u);
  auto roll = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto chance = [&rng](float p) { return static_cast<float>(rng() % 1000u) < p * 1000.f; };
  // 0 on level 1, 1 on level 20: how thick the glass lies.
  const float hard = std::clamp((static_cast<float>(level) - 1.f) / 19.f, 0.f, 1.f);

  const int side = roll(2) == 0 ? 0 : 2;
  orbLine(l, side, kFirstOrbs, 3);
  coinLine(l, 2 - side, kFirstOrbs, 3);
  l.pieces.push_back({Kind::Plate, 1, kFirstPlates});
  if (hard > 0.4f) l.pieces.push_back({Kind::Plate, 2 - side, kFirstPlates});

  const float gap = kRowGapFirst + (kRowGapLast - kRowGapFirst) * hard;
  const float paneShare = 0.3f + 0.35f * hard;
  int lastOpen = side;
  bool lastPanes = false;
  for (float z = kFirstPlates + gap; z < l.finishZ - kClearBeforeGate; z += gap) {
    if (chance(0.45f)) {
      lastPanes = false;
      // Pick-ups: a line of orbs, now and then coins beside them.
      const int lane = roll(kWormLanes);
      orbLine(l, lane, z, 2 + roll(3));
      if (chance(0.5f)) coinLine(l, (lane + 1 + roll(2)) % kWormLanes, z, 3);
      lastOpen = lane;
      continue;
    }
    if (!lastPanes && chance(paneShare)) {
      // Panes in one or two lanes, never all three. The open lane is the one the worm is in, or the
      // next one: a long worm, whose body follows its head, has room to move over. Two rows of panes
      // never follow each other.
      const int panes = 1 + (chance(0.3f + 0.6f * hard) ? 1 : 0);
      const int step = chance(0.5f) ? 0 : (chance(0.5f) ? 1 : -1);
      const int open = std::clamp(lastOpen + step, 0, kWormLanes - 1);
      lastPanes = true;
      for (int lane = 0, placed = 0; lane < kWormLanes && placed < panes; ++lane) {
        const int k = (open + 1 + lane) % kWormLanes;
        if (k == open) continue;
        l.pieces.push_back({Kind::Pane, k, z});
        ++placed;
      }
      // An orb in the open lane rewards the dodge.
      if (chance(0.6f)) orbLine(l, open, z + 2.f, 1 + roll(2));
      lastOpen = open;
    } else {
      lastPanes = false;
      // Plates across one to three lanes.
      const int plates = 1 + (chance(0.25f + 0.5f * hard) ? 1 : 0) + (chance(0.25f * hard) ? 1 : 0);
      const int first = roll(kWormLanes);
      for (int i = 0; i < plates; ++i) l.pieces.push_back({Kind::Plate, (first + i) % kWormLanes, z});
      lastOpen = plates < kWormLanes ? (first + plates) % kWormLanes : lastOpen;
      if (chance(0.4f)) orbLine(l, lastOpen, z + 2.f, 2);
    }
  }
  std::stable_sort(l.pieces.begin(), l.pieces.end(), [](const WormPiece& a, const WormPiece& b) { return a.z < b.z; });
  return l;
}

}  // namespace content
