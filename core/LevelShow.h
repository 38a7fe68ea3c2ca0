#pragma once
// The level display: current level, next level and the progress slider.

#include "engine/Component.h"

class LevelShow : public engine::Component {
 public:
  static LevelShow* singleton;
  float sliderValue = 0.f;

  void SetSliderValue(float value);
  float getCompletePercent() const { return sliderValue; }

  void awake() override;
  void onDestroy() override;
};
