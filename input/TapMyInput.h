#pragma once
// A controller that also polls every frame.

#include "input/InputPub.h"

class TapMyInput : public InputPub {
 public:
  static TapMyInput* singleton;

  void awake() override;
  void update() override;
  void onDestroy() override;
};
