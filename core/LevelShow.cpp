#include "core/LevelShow.h"

#include <algorithm>

LevelShow* LevelShow::singleton = nullptr;

void LevelShow::awake() { singleton = this; }

void LevelShow::onDestroy() {
  if (singleton == this) singleton = nullptr;
}

void LevelShow::SetSliderValue(float value) { sliderValue = value > 0.f ? std::min(value, 1.f) : 0.f; }
