#pragma once
// The worm's level layouts, made from the level number alone: a straight track of three lanes with
// rows of pick-up orbs and coins, glass plates lying across lanes and tall glass panes to steer round,
// the finish gate at its end. Higher levels are longer and hold more plates and panes in more lanes.
// Every level opens with a side lane of orbs and then plates across the middle lane, so a worm that
// is never steered breaks its only piece there and loses.

#include <vector>

namespace content {

struct WormPiece {
  enum class Kind { Orb, Coin, Plate, Pane };
  Kind kind;
  int lane;  // 0 left, 1 middle, 2 right
  float z;   // distance from the start, units
};

struct WormLayout {
  int level = 1;
  /// Where the finish gate stands.
  float finishZ = 0.f;
  std::vector<WormPiece> pieces;  // in order along the track
};

inline constexpr int kWormLanes = 3;
inline constexpr float kWormLaneWidth = 1.3f;
/// The levels with a layout of their own; later levels reuse one of them at random.
inline constexpr int kWormLayouts = 20;

/// Lane centre, world x.
inline float wormLaneX(int lane) { return (static_cast<float>(lane) - 1.f) * kWormLaneWidth; }

/// The layout of `level` (1 and up; the same level always gives the same layout).
WormLayout makeWormLayout(int level);

}  // namespace content
