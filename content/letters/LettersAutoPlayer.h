#pragma once
// A bot that plays the letter race through the shared synthetic finger, as a player would: it taps
// to start (again whenever the start panel shows after a restart), then, whenever a sign hangs on
// the screen, swipes the way the arrow of the front sign points - the lowest sign on the screen - in
// play and on the podium. It reads only what the screen shows: where the signs and their arrows are
// (through the main camera), and where the runner is. It remembers the signs it has swiped.

#include <optional>
#include <vector>

#include "content/common/SyntheticFinger.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "race/EDirect.h"

namespace content {

class LettersAutoPlayer : public engine::Component {
 public:
  engine::Handle<engine::GameObject> runner;
  /// The node the signs hang below.
  engine::Handle<engine::GameObject> signs;
  /// Frames to wait before tapping the start panel.
  int tapDelayFrames = 20;
  /// Frames a sign must have been the front one on the screen before it is swiped (a player's
  /// reaction), and frames between swipes.
  int reactFrames = 18;
  int gapFrames = 6;
  /// Where swipes begin, their length in pixels and how many frames they take.
  engine::Vec2 swipeFrom{540.f, 900.f};
  float swipeLength = 260.f;
  int swipeFrames = 4;

  /// The direction an arrow shows on the screen, from its middle to its tip.
  static EDirect DirectOnScreen(engine::Vec2 middle, engine::Vec2 tip);

  void update() override;

 private:
  enum class Phase { WaitTap, Playing };
  /// The lowest sign on the screen not yet swiped, with its arrow's way; false when none shows.
  bool frontSign(engine::GameObject*& sign, EDirect& direct) const;
  bool onScreen(engine::Vec3 world, engine::Vec2& out) const;

  Phase phase_ = Phase::WaitTap;
  int frames_ = 0;
  int wait_ = 0;
  std::vector<engine::Handle<engine::GameObject>> swiped_;
  engine::Handle<engine::GameObject> seen_;  // the front sign being looked at
  int seenFrames_ = 0;
  std::optional<SyntheticFinger> finger_;
};

}  // namespace content
