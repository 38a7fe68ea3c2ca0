/*
 * Slides an obstacle back and forth by one shuttle step per update, in the game states that Moves
 * accepts. start derives the limits from the x position and the first direction from the sign of
 * moveDistance.
 */
#include "race/LeftRightObstacles.h"

#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "race/ShuttleStep.h"

void LeftRightObstacles::start() {
  const float x = transform().position().x;
  const float s = shuttle::Step(scene());
  if (moveDistance < 0.f) {
    // Both signs give the same range: x 1 with distance -3 spans -2 to 4, but starts downwards.
    lowPosition = x + moveDistance;
    topPosition = x - moveDistance;
    addNum = -s;
  } else {
    topPosition = x + moveDistance;
    lowPosition = x - moveDistance;
    addNum = s;
  }
}

void LeftRightObstacles::update() {
  if (!GameStatusManager::singleton || !Moves(GameStatusManager::singleton->gameState)) return;
  const float s = shuttle::Step(scene());
  engine::Vec3 p = transform().position();
  if (!isHorizon) {
    if (p.x > topPosition || p.x <= lowPosition) addNum = -addNum;
    p.x += addNum;
  } else {
    if (p.z > topPosition)
      addNum = -s;
    else if (p.z <= lowPosition)
      addNum = s;
    p.z += addNum;
  }
  transform().setPosition(p);
}
