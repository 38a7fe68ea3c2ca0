#pragma once
// The guide zone near the start of the first two levels: the first time the player's racer runs into
// it while the level is being played, the race pauses for the tutorial (DirectPlay), the player's
// drawn steps are cleared and the finger hint shows. Level 1 keeps the hint's own text; level 2 asks
// for a double click. The zone fires at most once, whatever the outcome of that first entry. The
// pause ends through the racer's swipe (PlayerAcard) or the hint's control (FingerShow).
//
// The bounce sensor never bounces a runner off a guide zone.

#include "engine/Component.h"

class GuideTrigger : public engine::Component {
 public:
  /// The zone pauses only up to this level.
  static constexpr int kLastGuideLevel = 2;
  /// ...and only while the racer is still this near the start (world z).
  static constexpr float kMaxRacerZ = 5.f;
  /// The hint's text from level 2 on.
  static constexpr const char* kLevelTwoText = "Double Click!";

  /// The zone has fired.
  bool ifGuide = false;

  void onTriggerEnter(engine::Collider& other) override;
};
