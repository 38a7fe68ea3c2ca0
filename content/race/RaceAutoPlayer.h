#pragma once
// A bot that plays the drawing race through synthetic touches, exactly as a finger would: it feeds
// the scene's input like a platform backend and reads nothing but what the screen shows of the
// runner and the obstacles (their on-screen positions, through the main camera).
//
// It taps to start (again whenever the start panel shows after a restart), then, whenever the next obstacle comes within `triggerGap` pixels ahead of the
// runner on the screen, draws a rising stroke sized to how tall the obstacle looks beside the
// runner. It is how levels are shown winnable and how whole levels are benchmarked.

#include <optional>
#include <vector>

#include "content/common/SyntheticFinger.h"

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace content {

class RaceAutoPlayer : public engine::Component {
 public:
  engine::Handle<engine::GameObject> runner;
  std::vector<engine::Handle<engine::GameObject>> obstacles;

  /// Frames to wait before tapping the start panel.
  int tapDelayFrames = 20;
  /// Draw when the obstacle's near face is this close ahead of the runner on screen, pixels.
  float triggerGap = 290.f;
  /// Where strokes begin on the screen, pixels.
  engine::Vec2 strokeStart{260.f, 640.f};
  /// Stroke angle above screen right, degrees.
  float strokeAngle = 40.f;
  /// Stroke length per on-screen pixel of obstacle height above the runner's feet, and its bounds.
  float lengthPerHeight = 1.45f;
  float minLength = 160.f, maxLength = 620.f;
  /// Frames a stroke takes from touch-down to lift.
  int strokeFrames = 12;

  void update() override;

 private:
  enum class Phase { WaitTap, Watching };
  /// On-screen box of an object's drawn geometry: (min x, min y, max x, max y); false off screen.
  bool screenBox(engine::GameObject& o, engine::Vec4& box) const;
  /// Screen position of the runner's feet.
  bool runnerFeet(engine::Vec2& feet) const;
  void beginStroke(float length);

  Phase phase_ = Phase::WaitTap;
  int frames_ = 0;
  size_t next_ = 0;  // first obstacle not yet handled
  std::optional<SyntheticFinger> finger_;
};

}  // namespace content
