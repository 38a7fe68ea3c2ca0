/*
 * Gives access to the stored level number and returns the scene to WaitPlay after an attempt.
 */
#include "core/LevelManagerPub.h"

#include "core/AudioManager.h"
#include "core/GameStatusManager.h"
#include "core/KeyName.h"
#include "engine/Scene.h"

int LevelManagerPub::leveNum() const {
  return scene().store().getInt(KeyName::Of(scene().services()).levelnumkey, 1);
}

void LevelManagerPub::setLeveNum(int value) {
  scene().store().setInt(KeyName::Of(scene().services()).levelnumkey, value);
}

void LevelManagerPub::levelAddOne() { setLeveNum(leveNum() + 1); }

// Unlike LevelManager::ReStartLevel, this neither locks taps nor rebuilds level objects, so a
// caller needing those must do them itself.
void LevelManagerPub::PubReset() {
  if (AudioManager::singleton) AudioManager::singleton->playWin = false;
  if (GameStatusManager::singleton) {
    GameStatusManager::singleton->ResumeGame();
    GameStatusManager::singleton->gameState = GameState::WaitPlay;
  }
}
