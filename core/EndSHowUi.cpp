/*
 * Visibility is set from two sides: update() polls the game state for the lose and hidden cases,
 * while WinSHow() is called from outside for the win. Both go through show(), which ignores a
 * child that was not found, so a screen lacking one of its parts still works.
 */
#include "core/EndSHowUi.h"

#include "core/GameStatusManager.h"
#include "engine/GameObject.h"

EndSHowUi* EndSHowUi::singleton = nullptr;

namespace {
void show(const engine::Handle<engine::GameObject>& obj, bool on) {
  if (obj) obj->setActive(on);
}
}  // namespace

void EndSHowUi::awake() { singleton = this; }

void EndSHowUi::onDestroy() {
  if (singleton == this) singleton = nullptr;
}

void EndSHowUi::findParts() {
  winObj = gameObject().findChild(kWinName);
  loseObj = gameObject().findChild(kLoseName);
  nextObj = gameObject().findChild(kNextName);
}

void EndSHowUi::start() {
  // Must come before HideMenu(), which can hide only the children already found.
  findParts();
  HideMenu();
}

void EndSHowUi::WinSHow() {
  // A win in the scene's first frame can come before this screen has started.
  if (!winObj && !nextObj) findParts();
  show(winObj, true);
  show(nextObj, true);
  show(loseObj, false);
}

void EndSHowUi::HideMenu() {
  show(winObj, false);
  show(loseObj, false);
  show(nextObj, false);
}

void EndSHowUi::update() {
  if (!GameStatusManager::singleton) return;
  switch (GameStatusManager::singleton->gameState) {
    case GameState::Lost:
      show(loseObj, true);
      show(nextObj, true);
      show(winObj, false);
      break;
    case GameState::WaitPlay:
    case GameState::Play:
    case GameState::DirectPlay:
      HideMenu();
      break;
    // Listed without action so that polling does not undo what WinSHow() has shown.
    case GameState::Win:
    case GameState::WinDance:
    case GameState::WinPass:
      break;
  }
}
