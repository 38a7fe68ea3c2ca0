#include "input/FingerLeftAndRight.h"

#include <cmath>

#include "core/GameStatusManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

void FingerLeftAndRight::start() {
  const float x = transform().position().x;
  const float w = scene().input().screenWidth();
  rightposition = x + kReach * w;
  leftposition = x - kReach * w;
  addNum = kReach * w / kHalfSweepFrames;
}

void FingerLeftAndRight::update() {
  const bool waiting = GameStatusManager::singleton && GameStatusManager::singleton->gameState == GameState::WaitPlay;
  if (engine::GameObject* finger = gameObject().findChild(kFingerChild)) finger->setActive(waiting);
  if (!waiting) return;
  engine::Vec3 p = transform().position();
  // The step turns back at either end. Turning by direction rather than by flipping the sign keeps
  // the sweep from sticking at an end where rounding leaves the finger a hair past the turning point.
  if (p.x > rightposition) addNum = -std::fabs(addNum);
  if (p.x < leftposition) addNum = std::fabs(addNum);
  p.x += addNum;
  transform().setPosition(p);
}
