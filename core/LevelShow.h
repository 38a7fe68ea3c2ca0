#pragma once
// The level display: the current level, the next level and the progress slider. It rewrites both
// numbers every frame and shows the three pieces only once the level is over (Lost, Win, WinDance,
// WinPass); the slider still moves during play.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
class UiSlider;
}  // namespace engine

class LevelShow : public engine::Component {
 public:
  static LevelShow* singleton;

  /// The progress slider (0 to 1). Setting.
  engine::Handle<engine::UiSlider> slider;
  /// Each holds a text widget somewhere below it. Settings.
  engine::Handle<engine::GameObject> nowLevel;
  engine::Handle<engine::GameObject> nextLevel;

  /// Sets the slider to `value` clamped to [0, 1].
  void SetSliderValue(float value);
  /// The slider's value (0 without a slider).
  float getCompletePercent() const;
  /// Shows or hides the two levels and the slider together.
  void SetIfShow(bool ifActive);

  void awake() override;
  void update() override;
  void onDestroy() override;
};
