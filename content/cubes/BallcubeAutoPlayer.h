#pragma once
// A bot that plays the ball cube through the shared synthetic finger, seeing only the screen: the
// glass cube and the orange rim of its hole, each where the main camera shows it.
//
// It taps the start panel, then holds a finger down and drags: from where the rim appears beside the
// cube's centre (and whether it looks nearer or farther than the centre) it judges which way the
// hole faces, and each frame it picks the small drag that turns the hole most towards the bottom.
// Near the bottom it tips the hole a little towards the side the ball lies on, so that the ball rolls
// over the hole. It leaves the end screen alone; after a restart it taps again.

#include <optional>

#include "content/common/SyntheticFinger.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace content {

class BallcubeLevel;

class BallcubeAutoPlayer : public engine::Component {
 public:
  engine::Handle<BallcubeLevel> level;
  int tapDelayFrames = 20;
  engine::Vec2 fingerHome{540.f, 1200.f};
  /// Largest drag of one frame, pixels.
  float step = 12.f;
  /// How far the hole is tipped towards the ball's side of the bottom, per unit of the ball's offset.
  float tilt = 0.25f;

  void update() override;

 private:
  /// The hole's direction as the eye judges it (unit; screen right, up, away from the camera).
  std::optional<engine::Vec3> holeDirection() const;
  /// The ball's place from the cube's centre as the eye judges it.
  std::optional<engine::Vec3> ballOffset() const;
  void drag(engine::Vec2 d);

  enum class Phase { WaitTap, Playing, Over };
  Phase phase_ = Phase::WaitTap;
  int frames_ = 0;
  bool holding_ = false;
  std::optional<SyntheticFinger> finger_;
};

}  // namespace content
