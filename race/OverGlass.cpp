/*
 * Turns a segment's touch during play into LevelManager's loss.
 */
#include "race/OverGlass.h"

#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "modes/worm/BodySeg2.h"

void OverGlass::onTriggerEnter(engine::Collider& other) {
  if (!GameStatusManager::singleton || !GameStatusManager::singleton->IfPlay()) return;
  // The segment may sit on the collider's object or above it.
  if (!other.gameObject().getComponentInParent<BodySeg2>()) return;
  if (LevelManager::singleston) LevelManager::singleston->DieDeal();
}
