/*
 * Sets the pipe's width once at start from the level number and keeps the y scale; without a level
 * manager it counts as level 1.
 */
#include "race/ExitPipe.h"

#include <algorithm>

#include "core/LevelManager.h"
#include "engine/Scene.h"

float ExitPipe::ScaleForLevel(int level) {
  return std::max(kWidestScale - kShrinkPerLevel * static_cast<float>(level), kNarrowestScale);
}

void ExitPipe::start() {
  const int level = LevelManager::singleston ? LevelManager::singleston->leveNum() : 1;
  engine::Vec3 s = transform().localScale();
  s.x = s.z = ScaleForLevel(level);
  transform().setLocalScale(s);
}
