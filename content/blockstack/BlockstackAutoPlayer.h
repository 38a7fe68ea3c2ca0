#pragma once
// A bot that plays the block-stack mode through synthetic taps, as a finger would. It taps the start
// panel when it shows (again after each restart), then watches the player's lane the way a player
// watches it: while the base glows (the far block fits and rushes in) it waits; once no glow has shown
// for a few frames it taps, turning the far block once, and looks again. It sees only what is drawn:
// the glow effects of the lane's blocks, and only where the main camera puts them on the screen.

#include <optional>

#include "content/common/SyntheticFinger.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

class CreateTetrisBlock;

namespace content {

class BlockstackAutoPlayer : public engine::Component {
 public:
  /// The player's lane: the field whose glows the bot watches.
  engine::Handle<CreateTetrisBlock> lane;
  /// Frames to wait before tapping the start panel.
  int tapDelayFrames = 20;
  /// Where the bot taps, screen pixels (clear of the HUD).
  engine::Vec2 tapPoint{540.f, 640.f};
  /// Frames without a glow before a tap, and at least this many frames between taps.
  int settleFrames = 3;
  int tapGapFrames = 7;

  void update() override;

 private:
  enum class Phase { WaitTap, Playing };
  bool glowOnScreen() const;

  Phase phase_ = Phase::WaitTap;
  int frames_ = 0;
  int dark_ = 0;
  int sinceTap_ = 0;
  std::optional<SyntheticFinger> finger_;
};

}  // namespace content
