#pragma once
// The controller of the drag-rotated cube: polls every frame; the cube reads `touchPhase` and
// `minusTwoDouchDistacneVector3` through `singleton`.

#include "input/InputPub.h"

class TouchRotateCube : public InputPub {
 public:
  static TouchRotateCube* singleton;

  void awake() override;
  void update() override;
  void onDestroy() override;
};
