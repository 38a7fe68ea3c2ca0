/*
 * The state is a plain public field that other components poll, so a change made here notifies
 * nobody. Only GameWin() and StartShowAndEndSHowDeal() call the end screen directly.
 */
#include "core/GameStatusManager.h"

#include "core/EndSHowUi.h"
#include "core/KeyName.h"
#include "core/LevelManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"

GameStatusManager* GameStatusManager::singleton = nullptr;

void GameStatusManager::awake() {
  gameState = GameState::WaitPlay;
  singleton = this;
  engine::log::setEnabled(false);
  engine::log::info(KeyName::Of(scene().services()).gameName);
}

void GameStatusManager::onDestroy() {
  if (singleton == this) singleton = nullptr;
}

void GameStatusManager::StopGame() { scene().clock().setTimeScale(0.f); }

void GameStatusManager::ResumeGame() { scene().clock().setTimeScale(1.f); }

void GameStatusManager::SetGameWinDance() {
  // The guard keeps a late call from pulling WinPass back to WinDance or turning a loss into a
  // win.
  if (gameState == GameState::Win) gameState = GameState::WinDance;
}

void GameStatusManager::SetGameWinWinPass() {
  if (gameState == GameState::Win) gameState = GameState::WinPass;
}

// There is no check of the current state: every call raises the stored level, so call it once per
// win.
void GameStatusManager::GameWin() {
  if (EndSHowUi::singleton) EndSHowUi::singleton->WinSHow();
  gameState = GameState::WinPass;
  if (LevelManager::singleston) LevelManager::singleston->levelAddOne();
}

void GameStatusManager::StartShowAndEndSHowDeal() {
  if (gameState == GameState::WaitPlay && tapStartShow) {
    tapStartShow->setActive(true);
  } else if (gameState == GameState::WinPass || gameState == GameState::WinDance) {
    // Only shows the screen again; the level is not raised.
    if (EndSHowUi::singleton) EndSHowUi::singleton->WinSHow();
  }
}
