#pragma once
// A bot that plays the crystal chase through one synthetic finger, as a player's thumb would: it
// taps to start, holds the floating stick and pulls it toward the nearest crystal that lies away from
// the chasers, veering off any chaser within 3 units and away from the island's edges: of a ring of
// headings it walks the one whose next stretch best mixes the crystal's pull, room from the chasers
// and room from the edges.
//
// It reads only the screen: the on-screen points of the hero, the crystals and the chasers through
// the main camera, taken back onto the ground the way the eye reads a view from above.

#include <optional>
#include <vector>

#include "content/common/SyntheticFinger.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace content {

class ChaseAutoPlayer : public engine::Component {
 public:
  engine::Handle<engine::GameObject> hero;
  int tapDelayFrames = 20;
  engine::Vec2 tapPoint{540.f, 1560.f};
  engine::Vec2 stickPoint{300.f, 560.f};
  float pull = 110.f;
  /// A chaser this near is veered off, world units.
  float veerWithin = 3.f;
  /// How hard a chaser at the hero pushes the heading away (the crystal pulls with 1); it fades to
  /// nothing at veerWithin.
  float veerPush = 12.f;
  /// The hero keeps this far inside the edges, world units.
  float edgeMargin = 1.f;

  void update() override;

 private:
  enum class Phase { WaitTap, Tapping, Playing, Done };
  bool toGround(engine::Vec3 world, engine::Vec2& out) const;
  engine::Vec2 choose(engine::Vec2 at) const;

  Phase phase_ = Phase::WaitTap;
  int frames_ = 0;
  std::optional<SyntheticFinger> finger_;
  std::vector<engine::Vec2> crystals_;
  std::vector<engine::Vec2> chasers_;
};

}  // namespace content
