/*
 * Shuttles `cute` between two heights recorded at start, with addNum carrying the direction from
 * frame to frame. LevelThree shares StepCute but calls it only during play.
 */
#include "race/UpAndDown.h"

#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "race/LevelThree.h"
#include "race/ShuttleStep.h"

void UpAndDown::start() {
  if (!cute) return;
  topPosition = cute->transform().position().y + distance;
  lowPosition = cute->transform().position().y;
  addNum = shuttle::Step(scene());
  engine::Vec3 p = transform().position();
  p.y = scene().random().range(lowPosition, topPosition);
  transform().setPosition(p);
}

void UpAndDown::update() { StepCute(); }

void UpAndDown::StepCute() {
  if (!cute) return;
  const float s = shuttle::Step(scene());
  engine::Vec3 p = cute->transform().position();
  // The direction flips only once a limit is reached or passed, so the part can overshoot
  // slightly. Between the limits addNum keeps its last value, even if the screen width changes.
  if (p.y > topPosition)
    addNum = -s;
  else if (p.y <= lowPosition)
    addNum = s;
  p.y += addNum;
  cute->transform().setPosition(p);
}

void LevelThree::start() {
  if (!cute) return;
  // Replaces any distance set earlier, so the range here is 1 unit.
  distance = 1.f;
  topPosition = cute->transform().position().y + distance;
  lowPosition = cute->transform().position().y;
  addNum = shuttle::Step(scene());
}

void LevelThree::update() {
  if (GameStatusManager::singleton && GameStatusManager::singleton->IfPlay()) StepCute();
}
