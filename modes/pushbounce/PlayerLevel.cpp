/*
 * Stores the size as an integer and derives the object's scale from it. LevelAdd and
 * LevelAddTenths change only the number; the next update writes the scale and then judges loss or
 * win.
 */
#include "modes/pushbounce/PlayerLevel.h"

#include <cmath>

#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/GameObject.h"
#include "modes/pushbounce/QuilloPushAcard.h"

void PlayerLevel::awake() {
  startTenths_ = levelTenths;
  applyScale();
}

void PlayerLevel::start() { quilloPushAcard = gameObject().getComponent<QuilloPushAcard>(); }

void PlayerLevel::LevelAdd(float addnum) {
  // NaN and infinity have no meaningful integer value for lround, so they change nothing.
  if (!std::isfinite(addnum)) return;
  LevelAddTenths(static_cast<int>(std::lround(addnum * 10.f)));
}

void PlayerLevel::LevelAddTenths(int tenths) {
  // From 6, adding 2 gives 8. From 8, taking 2 gives 6, which is stored as 5 and so counts as
  // spent in the next update.
  const int next = levelTenths + tenths;
  if (next >= kMaxTenths)
    levelTenths = kMaxTenths;
  else if (next <= kFloorTenths)
    levelTenths = kRunOutTenths;
  else
    levelTenths = next;
}

void PlayerLevel::ResetLevel() {
  levelTenths = startTenths_;
  ifWinFloor = false;
  applyScale();
}

void PlayerLevel::applyScale() {
  // Written only when it changes: a scale write re-seats the body in the physics world.
  const engine::Vec3 s(LevelNum());
  if (transform().localScale() != s) transform().setLocalScale(s);
}

void PlayerLevel::update() {
  applyScale();
  GameStatusManager* status = GameStatusManager::singleton;
  if (!status || !status->IfPlay() || levelTenths >= kLossTenths) return;
  if (!ifWinFloor) {
    if (LevelManager::singleston) LevelManager::singleston->DieDeal();
    levelTenths = kAfterLossTenths;
  } else if (QuilloPushAcard* character = quilloPushAcard.get()) {
    // The size stays at 5 here, so the state has to leave Play for the win not to be dealt again
    // next frame.
    character->WinDeal();
  }
}
