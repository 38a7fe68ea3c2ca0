#pragma once
// A bot that plays the crystal island through two synthetic fingers, as a player's thumbs would: it
// taps to start, holds the floating stick and pulls it toward the nearest crystal it sees, steers
// around the sweep of every spinning bar and away from the island's edges, and, once the dash button
// is no longer dimmed, dashes clear of a bar that comes close (press on the button, drag, release).
//
// It reads only the screen: the on-screen points of the hero, the crystals and the bars' ends through
// the main camera, taken back onto the ground the way the eye reads a view from above, and the dimming
// of the button's cool-down overlay.

#include <optional>
#include <vector>

#include "content/common/SyntheticFinger.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace content {

class ArenaAutoPlayer : public engine::Component {
 public:
  engine::Handle<engine::GameObject> hero;
  /// The dash button on the screen (its cool-down overlay shows whether it is ready).
  engine::Handle<engine::GameObject> skillButton;

  /// Frames to wait before tapping the start panel.
  int tapDelayFrames = 20;
  /// Where the start tap lands: above the stick's area, left of the camera strip.
  engine::Vec2 tapPoint{540.f, 1560.f};
  /// Where the stick thumb goes down, and how far it pulls, pixels.
  engine::Vec2 stickPoint{300.f, 560.f};
  float pull = 110.f;
  /// Extra clearance kept from a bar's sweep and from the island's edge, world units.
  float sweepMargin = 0.5f;
  float edgeMargin = 0.55f;
  /// Dash when a bar's sweep is this close (world units beyond touching) and its end swings this way.
  float dashWithin = 0.6f;

  void update() override;

 private:
  enum class Phase { WaitTap, Tapping, Playing, Done };
  struct Bar {
    engine::Vec2 centre;
    engine::Vec2 end;  // one end of the bar, to see where it swings
    float radius;
  };
  /// A screen point taken back onto the horizontal plane at `height`.
  bool toGround(engine::Vec3 world, float height, engine::Vec2& out) const;
  void look();
  /// Marks the ground cells the hero's centre must keep out of: off the safe part of the island or
  /// within `margin` of a bar's sweep.
  void markBlocked(float margin, float edge);
  bool blockedAt(engine::Vec2 p) const;
  /// Walks the ground grid from the hero to the nearest crystal by the way round; false when none
  /// can be reached. `waypoint` is the farthest point of the way in plain line of sight.
  bool plan(engine::Vec2 at, engine::Vec2& waypoint);
  /// Whether the walk the hero would make from `at`, facing `facing`, with the stick held along
  /// `dir` (it turns a share of the way each step while it walks) keeps clear of the sweeps and edges.
  bool arcClear(engine::Vec2 at, engine::Vec2 facing, engine::Vec2 dir) const;
  bool buttonReady() const;
  void tryDash(engine::Vec2 at);

  Phase phase_ = Phase::WaitTap;
  int frames_ = 0;
  std::optional<SyntheticFinger> stick_;
  std::optional<SyntheticFinger> thumb_;  // the dash button's finger
  std::vector<engine::Vec2> crystals_;
  std::vector<Bar> bars_;
  std::vector<engine::Vec2> lastEnds_;
  std::vector<char> blocked_;
  std::vector<int> from_;
  engine::Vec2 heading_{0.f, 1.f};
  int dashFrames_ = 0;
};

}  // namespace content
