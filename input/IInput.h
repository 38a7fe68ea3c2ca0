#pragma once
// An input pair (h, v) that a racer asks for in its swipe handling; the racer resets the one that
// answered. Implemented by the axis-control components on the racer's object.

#include "engine/Math.h"

class IInput {
 public:
  virtual ~IInput() = default;
  /// The current (h, v) input; (0, 0) means "nothing to report".
  virtual engine::Vec2 GenerateInput() = 0;
  /// Forgets the reported input.
  virtual void ResetHV() = 0;
};
