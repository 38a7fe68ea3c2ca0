#pragma once
// The character of the cube runner. Minimal form: the win the finish line calls; the cube runner
// work completes it in place.

#include "engine/Component.h"

class CubePlayerAcard : public engine::Component {
 public:
  /// The runner's win at the finish line.
  virtual void WinDeal() {}
};
