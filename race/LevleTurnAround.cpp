/*
 * Scaled by frame time: a 0.5 s frame turns 15 degrees.
 */
#include "race/LevleTurnAround.h"

#include "engine/Scene.h"

void LevleTurnAround::update() {
  transform().rotate(engine::Vec3(0.f, kDegreesPerSecond * scene().clock().deltaTime(), 0.f), true);
}
