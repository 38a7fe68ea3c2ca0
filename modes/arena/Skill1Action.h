#pragma once
// The arena's one skill, a dash: on release the hero turns toward the aim (screen right is world +x,
// screen up world +z) and jumps forward by 30 physics steps' worth of length; the button then cools
// down. It acts only while the level is played; a release without an aim (a tap on the button) only
// starts the cool-down.

#include <functional>

#include "modes/arena/SkillTouchControl.h"

namespace PelunControl {

class Skill1Action : public SkillTouchControl {
 public:
  static Skill1Action* singleton;

  /// Called after each dash (the scene's figure plays its lunge from it).
  std::function<void()> onDash;

  void Action() override;

  void awake() override;
  void onDestroy() override;

  /// Dash length in physics steps.
  static constexpr float kDashSteps = 30.f;
};

}  // namespace PelunControl
