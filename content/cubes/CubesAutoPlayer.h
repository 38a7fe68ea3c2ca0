#pragma once
// A bot that plays the cube tower through the shared synthetic finger, seeing only the screen: the
// character and its column, the loose cubes and the black bombs dropping in, the barrier walls' cubes
// ahead with their footings, each where the main camera shows it.
//
// It taps the start panel, then holds a finger down and drags it sideways a little every frame: under
// the falling cube that will come down soonest (judged from how it moved since the last frame), away
// from any bomb coming down near it, and, in the last metres before a wall, to the middle of the
// wall's lowest stack. It lifts the finger when the level is over
// and leaves the end screen alone; after a restart it taps again.
//
// Points at the character's depth are compared in "lane units": screen pixels from the middle of the
// screen divided by the drawn width of one column cube (the camera stays over the lane's middle and
// only pitches, so a point at depth d and screen x lies at (x - centre) x d / d0 seen at depth d0).

#include <optional>
#include <unordered_map>

#include "content/common/SyntheticFinger.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace content {

class CubesLevel;

class CubesAutoPlayer : public engine::Component {
 public:
  engine::Handle<CubesLevel> course;

  int tapDelayFrames = 20;
  engine::Vec2 fingerHome{540.f, 600.f};
  /// Finger drag per pixel of error and frame, and its bound, pixels.
  float gain = 0.08f;
  float maxDrag = 40.f;
  float deadBand = 3.f;
  /// A wall this near (world units along the run) takes over the steering; farther ahead it only keeps
  /// the bot to cubes coming down near its lowest stack.
  float wallTakeover = 9.f;
  /// A bomb closer than this sideways (cube widths) is steered away from.
  float bombClearance = 1.3f;

  void update() override;

 private:
  struct Seen {
    float x = 0.f;      // lane units at the character's depth
    float y = 0.f;      // screen pixels
    float depth = 0.f;  // along the view
  };
  bool see(engine::Vec3 world, Seen& out) const;
  std::optional<float> target(const Seen& character, float columnBottomY, float columnTopY);
  void steer(float errorPixels);

  enum class Phase { WaitTap, Playing, Over };
  Phase phase_ = Phase::WaitTap;
  int frames_ = 0;
  bool holding_ = false;
  float depth0_ = 1.f, centre_ = 540.f, unit_ = 100.f;  // pixels per cube width at the character's depth
  std::optional<float> lastGoal_;
  /// Where each falling thing was seen last frame (lane units, cube heights above the column's foot),
  /// for its motion.
  struct Track {
    float x = 0.f, y = 0.f;
    int frame = 0;
  };
  std::unordered_map<const engine::GameObject*, Track> seen_;
  std::optional<SyntheticFinger> finger_;
};

}  // namespace content
