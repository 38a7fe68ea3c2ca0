/*
 * Keeps the level number in the scene's store and runs the common loss and restart flows on top of
 * the other managers. Each manager is reached through its singleton and checked first, so a step
 * whose manager is absent from the scene is skipped. ReStartLevel chains the resets shared by
 * scenes; the block-stack, wall and worm resets are not part of it and must be called separately.
 */
#include "core/LevelManager.h"

#include <string>

#include "core/AudioManager.h"
#include "core/CreateLevel.h"
#include "core/GameStatusManager.h"
#include "core/KeyName.h"
#include "core/LevelShow.h"
#include "engine/Scene.h"
#include "input/InputManager.h"
#include "input/InputPub.h"
#include "modes/blockstack/CreateTetrisBlock.h"
#include "modes/blockstack/TetrisGroup.h"
#include "modes/blockstack/TetrisPlayerAcard.h"
#include "modes/wallmelee/CreateWallLevel.h"
#include "modes/worm/WormBodyManager.h"

LevelManager* LevelManager::singleston = nullptr;

void LevelManager::awake() {
  scene().analytics().levelStarted(std::to_string(leveNum()));
  singleston = this;
}

// The check matters when a newer manager has already taken the pointer: the old one must not clear
// it on its way out.
void LevelManager::onDestroy() {
  if (singleston == this) singleston = nullptr;
}

int LevelManager::leveNum() const {
  return scene().store().getInt(KeyName::Of(scene().services()).levelnumkey, 1);
}

void LevelManager::setLeveNum(int value) {
  scene().store().setInt(KeyName::Of(scene().services()).levelnumkey, value);
}

void LevelManager::levelAddOne() { setLeveNum(leveNum() + 1); }

// The slider runs from 0 to 1, so a slider at 0.37 reports a score of 37; without a LevelShow the
// score is 0.
void LevelManager::DieDeal() {
  const float slider = LevelShow::singleton ? LevelShow::singleton->getCompletePercent() : 0.f;
  scene().analytics().levelFinished(false, slider * 100.f, std::to_string(leveNum()));
  if (GameStatusManager::singleton) GameStatusManager::singleton->gameState = GameState::Lost;
}

void LevelManager::DelayDie(float delyTime) {
  // The callback captures nothing and looks the manager up when the wait ends, so it acts on
  // whichever manager is current then, or does nothing if there is none.
  startSequence(engine::Sequence().wait(delyTime).then([] {
    if (LevelManager::singleston) LevelManager::singleston->DieDeal();
  }));
}

void LevelManager::ReStartLevel() {
  if (AudioManager::singleton) AudioManager::singleton->playWin = false;
  if (GameStatusManager::singleton) GameStatusManager::singleton->ResumeGame();
  // The state returns to WaitPlay before the level objects are rebuilt, so the rebuild does not
  // run under the finished attempt's Lost or Win.
  ResetGameState();
  if (InputManager::singleton && InputManager::singleton->inputPub)
    InputManager::singleton->inputPub->Reset(kRestartTapLock);
  ResetCreateLevelObject();
}

void LevelManager::ResetGameState() {
  if (GameStatusManager::singleton) GameStatusManager::singleton->gameState = GameState::WaitPlay;
}

void LevelManager::ResetCreateLevelObject() {
  if (CreateLevel::singleston) CreateLevel::singleston->RecreateLevelObject();
}

// The block-stack resets; a scene without fields or characters has nothing to reset. Inactive ones
// are reset too, so a character taken out of the race comes back with the next attempt.
void LevelManager::ResetPlayerAcare() {
  for (TetrisPlayerAcard* c : scene().findObjectsOfType<TetrisPlayerAcard>(true)) c->Reset();
}
void LevelManager::DeleteAllMetris() {
  for (TetrisGroup* g : scene().findObjectsOfType<TetrisGroup>(true))
    if (!g->gameObject().isDestroying()) g->DestroyMe();
}
void LevelManager::ResetLongFirst() {
  for (CreateTetrisBlock* f : scene().findObjectsOfType<CreateTetrisBlock>(true)) f->StartLevel();
}

void LevelManager::ResetCreateWallLevel() {
  for (CreateWallLevel* builder : scene().findObjectsOfType<CreateWallLevel>()) builder->ResetLevel();
}

void LevelManager::ResetWormBody() {
  if (WormBodyManager::singleton) WormBodyManager::singleton->Init();
}
