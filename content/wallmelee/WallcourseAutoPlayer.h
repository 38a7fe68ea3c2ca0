#pragma once
// The wall course preview's bot: it taps the start panel through the shared synthetic finger, as a
// finger would, whenever the panel is on the screen (at the start and after each restart). The
// stand-in fighter does the rest, so its win share shows that every generated course can be crossed.

#include <optional>

#include "content/common/SyntheticFinger.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace content {

class WallcourseAutoPlayer : public engine::Component {
 public:
  /// Frames the panel shows before the tap (past the restart's tap lock).
  int tapDelayFrames = 20;
  /// Where it taps, screen pixels.
  engine::Vec2 tapAt{540.f, 700.f};

  void update() override;

 private:
  std::optional<SyntheticFinger> finger_;
  int panelFrames_ = 0;
};

}  // namespace content
