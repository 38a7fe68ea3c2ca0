/*
 * Shows the panel while the game waits and turns the first tap into the start of play.
 */
#include "core/TapStartShow.h"

#include <string>

#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

TapStartShow* TapStartShow::singleton = nullptr;

void TapStartShow::awake() { singleton = this; }

void TapStartShow::onDestroy() {
  if (singleton == this) singleton = nullptr;
}

void TapStartShow::start() {
  // GameStatusManager needs this reference to bring the panel back, since a hidden panel does not
  // reactivate itself.
  if (GameStatusManager::singleton) GameStatusManager::singleton->tapStartShow = &gameObject();
}

bool TapStartShow::ClickStartNow() {
  GameStatusManager* gsm = GameStatusManager::singleton;
  if (!gsm || gsm->gameState != GameState::WaitPlay) return false;
  gsm->gameState = GameState::Play;
  const int level = LevelManager::singleston ? LevelManager::singleston->leveNum() : 1;
  scene().analytics().levelStarted(std::to_string(level));
  // Panel and picture are hidden at once, without waiting for the next update.
  gameObject().setActive(false);
  if (playImage) playImage->setActive(false);
  return true;
}

void TapStartShow::update() {
  const bool waiting = GameStatusManager::singleton && GameStatusManager::singleton->gameState == GameState::WaitPlay;
  // The picture is switched along with the panel because no later update would hide it once the
  // panel is inactive.
  if (playImage) playImage->setActive(waiting);
  gameObject().setActive(waiting);
}
