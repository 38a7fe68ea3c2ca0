#include "core/CreateLevel.h"

#include "core/Level.h"
#include "core/LevelManager.h"
#include "engine/Scene.h"

CreateLevel* CreateLevel::singleston = nullptr;

void CreateLevel::awake() { singleston = this; }

void CreateLevel::onDestroy() {
  if (singleston == this) singleston = nullptr;
}

void CreateLevel::start() { RecreateLevelObject(); }

int CreateLevel::TemplateIndexFor(int level, int count) {
  if (count <= 0) return -1;
  if (count < level) return scene().random().range(0, count);
  // Levels below 1 never come from the store's rules, but a hand-edited file must not index before
  // the first template.
  return level >= 1 ? level - 1 : 0;
}

void CreateLevel::RecreateLevelObject() {
  engine::Scene& s = scene();
  // Every layout goes at once, so the new one is the only one from here on.
  for (Level* old : s.findObjectsOfType<Level>(true)) s.destroyNow(&old->gameObject());
  const int level = LevelManager::singleston ? LevelManager::singleston->leveNum() : 1;
  const int index = TemplateIndexFor(level, static_cast<int>(obstacles.size()));
  if (index < 0 || !obstacles[static_cast<size_t>(index)]) return;
  s.instantiate(*obstacles[static_cast<size_t>(index)], engine::Vec3(0.f), engine::kIdentity, &transform());
}
