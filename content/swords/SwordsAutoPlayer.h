#pragma once
// A bot that plays the sword mode through the shared synthetic finger, seeing only the screen: the
// runner and the sword count over its head, the labels of the panels ahead, the "Wall" blocks and
// the side walls, each where the main camera shows it.
//
// It taps the start panel, then holds a finger down and drags it sideways a little every frame,
// steering the runner towards the panel of the next wall that leaves the most swords ("+N" adds,
// "XN" multiplies, "??" it takes for a small loss) and round any block in the way. It lifts the
// finger when the level is over and leaves the end screen alone; after a restart it taps again.
//
// Positions at different depths are compared as they would look at the runner's depth: a point
// that the camera shows at screen x with depth d lies, seen at the runner's depth d0, at
// centre + (x - centre) x d / d0 (the camera only pitches).

#include <optional>
#include <string>

#include "content/common/SyntheticFinger.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace content {

class SwordsLevel;

class SwordsAutoPlayer : public engine::Component {
 public:
  engine::Handle<engine::GameObject> runner;
  /// The count shown over the runner's head.
  engine::Handle<engine::TextLabel> countLabel;
  /// The course on the screen (its labels, blocks and walls).
  engine::Handle<SwordsLevel> course;

  /// Frames to wait before tapping the start panel.
  int tapDelayFrames = 20;
  /// Where the finger goes down, pixels.
  engine::Vec2 fingerHome{540.f, 500.f};
  /// Drag per pixel of steering error (seen at the runner's depth) and per frame, and its bound.
  float gain = 0.08f;
  float maxDrag = 40.f;
  /// Errors below this many pixels are left alone.
  float deadBand = 8.f;
  /// Blocks nearer than this in depth ahead of the runner are steered round.
  float blockLookAhead = 14.f;
  /// Extra room beside a block, in runner widths.
  float blockMargin = 0.45f;

  /// What a panel label leaves of a count (the bot's reading of it).
  static int Value(const std::string& label, int count);

  void update() override;

 private:
  struct Seen {
    float x = 0.f;      // screen x at the runner's depth
    float depth = 0.f;  // along the view
  };
  bool see(engine::Vec3 world, Seen& out) const;
  /// Screen span (at the runner's depth) of an object's drawn bounds, and its depth range.
  bool span(engine::GameObject& o, float& left, float& right, float& nearDepth, float& farDepth) const;
  /// The screen x the runner should be at now, or none.
  std::optional<float> target(float runnerX, float runnerZ, float halfWidth);
  void steer(float error);

  enum class Phase { WaitTap, Playing, Over };
  Phase phase_ = Phase::WaitTap;
  int frames_ = 0;
  bool holding_ = false;  // the steering finger is (or is going) down
  float runnerDepth_ = 1.f, centre_ = 540.f;
  std::optional<SyntheticFinger> finger_;
};

}  // namespace content
