#pragma once
// An exit pipe that narrows as the levels go up: when the scene starts its local x and z scale
// become max(0.16 - 0.01 x level, 0.08), so 0.15 on level 1 and the 0.08 floor from level 8 on.

#include "engine/Component.h"

class ExitPipe : public engine::Component {
 public:
  static constexpr float kWidestScale = 0.16f;
  static constexpr float kShrinkPerLevel = 0.01f;
  static constexpr float kNarrowestScale = 0.08f;

  /// The pipe's x and z scale on a level.
  static float ScaleForLevel(int level);
  void start() override;
};
