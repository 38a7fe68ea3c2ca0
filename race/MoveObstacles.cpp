/*
 * Start takes the bounds from the current position, and update then adds addNum each played frame,
 * changing it only at a bound.
 */
#include "race/MoveObstacles.h"

#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "race/ShuttleStep.h"

void MoveObstacles::start() {
  const engine::Vec3 p = transform().position();
  const float a = isHorizon ? p.z : p.y;
  topPosition = a + moveDistance;
  lowPosition = a;
  addNum = shuttle::Step(scene());
}

void MoveObstacles::update() {
  if (!GameStatusManager::singleton || !GameStatusManager::singleton->IfPlay()) return;
  const float s = shuttle::Step(scene());
  engine::Vec3 p = transform().position();
  float& a = isHorizon ? p.z : p.y;
  // Between the bounds addNum keeps the sign and size from the last turn.
  if (a > topPosition)
    addNum = -s;
  else if (a <= lowPosition)
    addNum = s;
  a += addNum;
  transform().setPosition(p);
}
