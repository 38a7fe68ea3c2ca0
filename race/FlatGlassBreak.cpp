/*
 * Turns a worm segment's contact into broken glass plus a cost that depends on the game state:
 * during play a counter on the worm manager drops, after a win the touching segment is destroyed,
 * and in other states only the glass breaks.
 */
#include "race/FlatGlassBreak.h"

#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "modes/worm/BodySeg2.h"
#include "modes/worm/SnakeHeadSegment.h"
#include "modes/worm/WormBodyManager.h"
#include "race/BreakableObject.h"

void FlatGlassBreak::onTriggerEnter(engine::Collider& other) {
  if (ifBroken) return;
  BodySeg2* segment = other.gameObject().getComponentInParent<BodySeg2>();
  if (!segment) return;
  BreakableObject* glass = gameObject().getComponentInChildren<BreakableObject>();
  if (!glass || glass->broken) return;
  glass->triggerBreak();
  // Set only once glass has been triggered, so contacts that returned earlier leave the plate
  // ready for the next one.
  ifBroken = true;
  const GameState state = GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
  if (state == GameState::Play) {
    if (WormBodyManager* worm = WormBodyManager::singleton)
      if (worm->WormBodySeg2Num > 0) worm->WormBodySeg2Num -= 1;
  } else if (state == GameState::Win && !segment->gameObject().getComponent<SnakeHeadSegment>()) {
    scene().destroy(&segment->gameObject());
  }
}
