/*
 * Mirrors the stored level number into two texts and switches the display by game state. The
 * slider is fed from outside through SetSliderValue, and LevelManager::DieDeal reads it back as
 * the score.
 */
#include "core/LevelShow.h"

#include <cmath>
#include <string>

#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Widgets.h"

LevelShow* LevelShow::singleton = nullptr;

namespace {
void writeNumber(const engine::Handle<engine::GameObject>& holder, int n) {
  if (!holder) return;
  // The search includes inactive objects because the numbers are still written while SetIfShow has
  // the holders hidden.
  if (auto* text = holder->getComponentInChildren<engine::UiText>(true)) text->text = std::to_string(n);
}
}  // namespace

void LevelShow::awake() { singleton = this; }

void LevelShow::onDestroy() {
  if (singleton == this) singleton = nullptr;
}

void LevelShow::SetSliderValue(float value) {
  if (!slider) return;
  // NaN becomes 0 before clamping; 1.3 is stored as 1 and -0.2 as 0.
  const float v = std::isnan(value) ? 0.f : value;
  slider->setValue(v > 0.f ? (v < 1.f ? v : 1.f) : 0.f);
}

float LevelShow::getCompletePercent() const { return slider ? slider->value() : 0.f; }

void LevelShow::SetIfShow(bool on) {
  if (nowLevel) nowLevel->setActive(on);
  if (nextLevel) nextLevel->setActive(on);
  if (slider) slider->gameObject().setActive(on);
}

void LevelShow::update() {
  // Without nowLevel the whole update stops here, so visibility is left alone too.
  if (!nowLevel) return;
  const int level = LevelManager::singleston ? LevelManager::singleston->leveNum() : 1;
  writeNumber(nowLevel, level);
  writeNumber(nextLevel, level + 1);
  if (!GameStatusManager::singleton) return;
  switch (GameStatusManager::singleton->gameState) {
    case GameState::Lost:
    case GameState::Win:
    case GameState::WinDance:
    case GameState::WinPass:
      SetIfShow(true);
      break;
    case GameState::WaitPlay:
    case GameState::Play:
    case GameState::DirectPlay:
      SetIfShow(false);
      break;
  }
}
