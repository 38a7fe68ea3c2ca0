#pragma once
// A bot that plays the push course through synthetic touches, as a finger would, seeing only what the
// screen shows: the floors' tops, the spring pads and the character, through the main camera.
//
// It taps to start (again whenever the start panel shows after a restart). While the character runs
// on a floor, it watches the floor's far edge: when the edge comes within `triggerGap` pixels ahead
// of the character's feet and no spring pad lies before it, it draws one rising stroke sized to the
// gap and the next floor's height as they look on the screen. It leaves the end screen alone.

#include <optional>
#include <vector>

#include "content/common/SyntheticFinger.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace content {

class PushAutoPlayer : public engine::Component {
 public:
  engine::Handle<engine::GameObject> character;
  /// The floors' walkable tops in course order, and the spring pads.
  std::vector<engine::Handle<engine::GameObject>> floorTops, pads;

  /// Frames to wait before tapping the start panel.
  int tapDelayFrames = 20;
  /// Draw when the floor's far edge is this close ahead of the feet on screen, pixels.
  float triggerGap = 176.f;
  /// Where strokes begin on the screen, pixels.
  engine::Vec2 strokeStart{200.f, 700.f};
  /// Stroke angle above screen right, degrees.
  float strokeAngle = 45.f;
  /// Stroke length: a base plus so much per on-screen pixel of the next floor's rise and of the gap.
  float baseLength = 230.f, lengthPerRise = 1.8f, lengthPerGap = 0.65f;
  float minLength = 200.f, maxLength = 640.f;
  /// Frames a stroke takes from touch-down to lift.
  int strokeFrames = 10;

  void update() override;

 private:
  enum class Phase { WaitTap, Watching };
  /// On-screen box of an object's drawn geometry: (min x, min y, max x, max y); false off screen.
  bool screenBox(engine::GameObject& o, engine::Vec4& box) const;
  bool feetOnScreen(engine::Vec2& feet) const;
  void watch();

  Phase phase_ = Phase::WaitTap;
  int frames_ = 0;
  int handledFloor_ = -1;  // the floor whose edge has its stroke (or its pad)
  std::optional<SyntheticFinger> finger_;
};

}  // namespace content
