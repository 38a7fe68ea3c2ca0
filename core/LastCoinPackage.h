#pragma once
// The coin package of the glass tower's last flat: breaking that flat's glass showers nine coins
// around the package, each already on its way to the coin counter. A sound source on the package
// plays with the shower.

#include "engine/Component.h"
#include "engine/Template.h"

class LastCoinPackage : public engine::Component {
 public:
  /// The coin template. Setting.
  const engine::Template* coinObject = nullptr;

  /// Coins in one shower.
  static constexpr int kCoinCount = 9;

  void CreateLastCoins();
};
