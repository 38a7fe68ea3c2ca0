#pragma once
// The skill button's cool-down: after a fire that found the skill ready, the radial overlay
// `coolingImage` runs from 1 (just used) to 0 (ready) over `coolingTimer` seconds; a fire during the
// cool-down does not restart it.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class UiImage;
}

namespace PelunControl {

class SkillCoolingManager : public engine::Component {
 public:
  /// Cool-down length, seconds. Setting.
  float coolingTimer = 2.f;
  /// Seconds since the skill was last used.
  float time = 100.f;
  /// The radial overlay; its fill amount is the remaining share of the cool-down. Setting.
  engine::Handle<engine::UiImage> coolingImage;

  /// Starts the cool-down if the skill is ready; otherwise nothing.
  void OnBtnClickSkill();
  /// The remaining share of the cool-down, 0 (ready) to 1; the overlay shows it.
  float fillAmount() const { return fill_; }
  bool ready() const { return fill_ == 0.f; }
  /// Ready again at once (a level restart).
  void ResetCooling();

  void start() override;
  void update() override;

 private:
  void show();
  float fill_ = 0.f;
};

}  // namespace PelunControl
