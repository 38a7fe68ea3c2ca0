/*
 * Instantiates the tower's flats as children of the builder, numbered from the bottom by `flatNo`.
 * FlatCount draws the length from the level and one random value, and FlatOffset places each flat.
 */
#include "race/CreateFlatByScript.h"

#include "core/GameData.h"
#include "core/LevelManager.h"
#include "engine/Scene.h"
#include "race/FlatObject.h"

int CreateFlatByScript::FlatCount(int level, float r) {
  // Level numbers only grow, but a hand-edited store may hold anything: a tower never gets taller
  // than kMaxFlats.
  const long long l = level;
  // Level 5 gives 15, so r = 0.5 adds 7 (7.5 truncated); from level 6 the share stays at 16. The
  // wide type keeps huge levels from overflowing.
  const long long a = l * kExtraPerLevel <= kMaxExtra ? l * kExtraPerLevel : kMaxExtra;
  const long long n = GameData::startFlatNum + l + static_cast<long long>(r * static_cast<float>(a));
  if (n <= 0) return 0;
  return n > kMaxFlats ? kMaxFlats : static_cast<int>(n);
}

engine::Vec3 CreateFlatByScript::FlatOffset(int i, int count) {
  const float fi = static_cast<float>(i);
  // With count 5, flat 3 sits 16 ahead and 3 up, the last one 21 ahead and 5 up.
  if (i == count - 1) {
    const float n = static_cast<float>(count);
    return kTowerAhead * engine::kForward + n * engine::kUp + (n + kLastFlatGap) * engine::kForward;
  }
  return kTowerAhead * engine::kForward + fi * engine::kUp + fi * engine::kForward;
}

void CreateFlatByScript::start() {
  const int level = LevelManager::singleston ? LevelManager::singleston->leveNum() : 1;
  const int count = FlatCount(level, scene().random().value());
  const engine::Vec3 origin = transform().position();
  for (int i = 0; i < count; ++i) {
    const engine::Template* t = i == count - 1 ? lastFlatTemplate : flatTemplate;
    if (!t) continue;
    engine::GameObject* flat = scene().instantiate(*t, origin + FlatOffset(i, count), engine::kIdentity, &transform());
    if (auto* f = flat->getComponent<FlatObject>()) f->flatNo = i;
  }
}
