#pragma once
// A coin in the world. It is collected by touch (a worm segment runs into it) or by breaking the
// glass it sits in; a collected coin flies to the top of the screen, toward the coin counter, and is
// destroyed there. A coin destroyed while collected adds one to the stored count; one that was never
// collected adds nothing. A sound source on the coin plays when it is collected.

#include "engine/Component.h"
#include "engine/Math.h"

class CoinTrigger : public engine::Component {
 public:
  /// Collected by touch.
  bool IfPick = false;
  /// Collected by breaking its glass.
  bool IfPickGlass = false;

  /// A coin collected by touch flies to the top-right corner at this rate (per second).
  static constexpr float kPickRate = 2.f;
  /// A coin from glass flies to x = screen width / 1.2 at this rate (per second).
  static constexpr float kGlassRate = 0.4f;
  static constexpr float kGlassTargetDivisor = 1.2f;
  /// The flight target lies this far beyond the coin along the view (added to its z as depth).
  static constexpr float kTargetDepth = 12.f;
  /// A collected coin at or above this fraction of the screen height is done.
  static constexpr float kTopFraction = 0.95f;

  void GetTheCoin();
  void GetTheCoinGlass();
  bool IfPickCoin() const { return IfPick || IfPickGlass; }

  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onDestroy() override;

 private:
  void playSound();
};
