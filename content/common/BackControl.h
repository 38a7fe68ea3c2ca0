#pragma once
// The way back to the mode menu: a round arrow button at the top left of every mode's HUD, above the
// level display and clear of what the modes read for play. Its square is a reserved area of the input,
// so a press on it never reaches the game (no stroke, no tap-to-start). A press on it, Escape on the
// desktop or the phone's back key (which arrives as "Escape") runs `onBack` once.

#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace content {

class BackControl : public engine::Component {
 public:
  /// Where the control sits on the 1080 x 1920 canvas (its centre) and its size, pixels.
  static constexpr engine::Vec2 kCentre{90.f, 1850.f};
  static constexpr float kSize = 120.f;
  /// The reserved area's id in the input.
  static constexpr int kAreaId = 7001;

  /// What going back does (the runner's scene switch). Empty: the control does nothing.
  std::function<void()> onBack;
  /// Escape also goes back (off where the mode itself reads Escape).
  bool escapeGoesBack = true;

  void onEnable() override;
  void update() override;
  void onDisable() override;

  int backCount() const { return backs_; }

 private:
  int backs_ = 0;
};

/// Builds the control's picture below `canvas` and returns the control.
BackControl* buildBackControl(engine::Scene& scene, engine::GameObject* canvas, std::function<void()> onBack);

}  // namespace content
