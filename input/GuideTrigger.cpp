/*
 * Turns the racer's first contact into the tutorial pause: a chain of checks comes first, and the
 * game state, hint and drawn steps change only when all of them pass.
 */
#include "input/GuideTrigger.h"

#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "drawing/MouseDraw.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "input/FingerShow.h"

void GuideTrigger::onTriggerEnter(engine::Collider& other) {
  if (ifGuide) return;
  // A collider with an attached rigidbody stands for that rigidbody's object, since the tag and
  // position are read there.
  engine::GameObject& body =
      other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
  if (!body.compareTag("Player")) return;
  ifGuide = true;
  GameStatusManager* gsm = GameStatusManager::singleton;
  if (!gsm || gsm->gameState != GameState::Play) return;
  // Without a level manager the level counts as 1, so the pause can still happen with the hint's
  // own text.
  const int level = LevelManager::singleston ? LevelManager::singleston->leveNum() : 1;
  if (level > kLastGuideLevel || body.transform().position().z > kMaxRacerZ) return;
  if (level != 1 && FingerShow::singleton) FingerShow::singleton->SetText(kLevelTwoText);
  gsm->gameState = GameState::DirectPlay;
  if (FingerShow::singleton) FingerShow::singleton->ShowFinger(true);
  if (MouseDraw::singleTon) MouseDraw::singleTon->ClearStair();
}
