/*
 * Turns the cube by the finger's latest movement while a level is played: a drag of (10, 5) pixels
 * rotates it by (1, -2, 0) degrees.
 */
#include "modes/pushbounce/BallCube.h"

#include "core/GameStatusManager.h"
#include "engine/GameObject.h"
#include "input/TouchRotateCube.h"

void BallCube::lateUpdate() {
  if (!GameStatusManager::singleton || !GameStatusManager::singleton->IfPlay()) return;
  const TouchRotateCube* touch = TouchRotateCube::singleton;
  if (!touch || touch->touchPhase != engine::TouchPhase::Moved) return;
  const engine::Vec3 d = touch->minusTwoDouchDistacneVector3;
  transform().rotate(engine::Vec3(kDegreesPerPixel * d.y, -kDegreesPerPixel * d.x, 0.f), false);
}
