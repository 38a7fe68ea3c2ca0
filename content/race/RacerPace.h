#pragma once
// Each opponent's own pace and start place, so the field spreads out instead of running as one
// lump. At the start of every race (the scene's first WaitPlay and each restart) the opponent draws
// its running speed from the scene's random, within kPaceSpread of the running clip's, and stands
// startOffset further along the track than the racer rules place it. The lane stays the racers'
// shared middle.

#include "engine/Component.h"
#include "core/GameState.h"

namespace content {

/// Opponent i of the race starts this many metres times i behind the first.
inline constexpr float kOpponentStartStagger = 0.45f;

class RacerPace : public engine::Component {
 public:
  /// Share by which the running clip's speed may differ either way.
  static constexpr float kPaceSpread = 0.08f;
  /// The animation float that scales the running clip's rate.
  static constexpr const char* kPaceParameter = "Pace";

  /// Metres along the track (+z) added to the start place. Setting.
  float startOffset = 0.f;
  /// The pace of the current race (1 = the clip's own).
  float pace = 1.f;

  void lateUpdate() override;

 private:
  bool placedThisWait_ = false;
};

}  // namespace content
