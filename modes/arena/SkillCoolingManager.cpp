/*
 * Derives the overlay's fill from the elapsed time and pushes it to the image; a fill of exactly 0
 * means ready.
 */
#include "modes/arena/SkillCoolingManager.h"

#include "engine/Scene.h"
#include "engine/ui/Widgets.h"

namespace PelunControl {

void SkillCoolingManager::start() {
  fill_ = 0.f;
  show();
}

void SkillCoolingManager::update() {
  time += scene().clock().deltaTime();
  // With coolingTimer at 2, 0.5 s gives 1 - 0.5 / 2 = 0.75.
  fill_ = time <= coolingTimer && coolingTimer > 0.f ? 1.f - time / coolingTimer : 0.f;
  show();
}

void SkillCoolingManager::OnBtnClickSkill() {
  if (fill_ != 0.f) return;
  time = 0.f;
  fill_ = 1.f;
  show();
}

void SkillCoolingManager::ResetCooling() {
  time = 100.f;
  fill_ = 0.f;
  show();
}

void SkillCoolingManager::show() {
  if (engine::UiImage* img = coolingImage.get()) img->setFillAmount(fill_);
}

}  // namespace PelunControl
