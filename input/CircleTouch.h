#pragma once
// A controller polled on physics steps only. Its settings are kept for the scenes that set them but
// change nothing, and its `singleton` is never set.

#include "input/InputPub.h"

class CircleTouch : public InputPub {
 public:
  static CircleTouch* singleton;
  float SlideSpeed = 0.2f;
  bool TapGame = true;
};
