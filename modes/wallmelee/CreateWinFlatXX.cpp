/*
 * Stacks the flats as children of the tower, their number worked out from the stored level and one
 * random draw. The tower registers itself before building and gives up that place when destroyed.
 */
#include "modes/wallmelee/CreateWinFlatXX.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameData.h"
#include "core/LevelManager.h"
#include "engine/Scene.h"
#include "engine/render/Labels.h"
#include "engine/render/Renderer.h"
#include "modes/wallmelee/WinFlatOne.h"

CreateWinFlatXX* CreateWinFlatXX::singleston = nullptr;

int CreateWinFlatXX::FlatCount(int level, float r) {
  // The 64-bit sums keep a huge level from overflowing before the cap applies. With startFlatNum
  // at 100, level 4 and r = 0.5, m is 12 and the result is 100 + 4 + 6 = 110; from level 6 on, m
  // stays at 16.
  const long long l = level;
  const long long m = std::min<long long>(kExtraPerLevel * l, kMaxExtra);
  const long long n = GameData::startFlatNum + l + static_cast<long long>(std::floor(r * static_cast<float>(m)));
  if (n <= 0) return 0;
  return static_cast<int>(std::min<long long>(n, kMaxFlats));
}

void CreateWinFlatXX::start() {
  singleston = this;
  createFlat();
}

void CreateWinFlatXX::onDestroy() {
  if (singleston == this) singleston = nullptr;
}

void CreateWinFlatXX::createFlat() {
  const int level = LevelManager::singleston ? LevelManager::singleston->leveNum() : 1;
  const int n = FlatCount(level, scene().random().value());
  engine::Scene& s = scene();
  for (int i = 0; i < n; ++i) {
    // The top flat falls back to the plain template when it has none of its own. A flat with no
    // template is skipped but keeps its index, so its height stays empty.
    const engine::Template* t = i == n - 1 && topFlatTemplate ? topFlatTemplate : flatTemplate;
    if (!t) continue;
    engine::GameObject* flat = s.instantiate(*t, transform().position(), transform().rotation(), &transform());
    flat->transform().setLocalPosition(engine::Vec3(0.f, static_cast<float>(i), 0.f));
    if (!materials.empty()) {
      const auto& m = materials[static_cast<size_t>(s.random().range(0, static_cast<int>(materials.size())))];
      if (auto* r = flat->getComponentInChildren<engine::MeshRenderer>(true)) r->material = m;
    }
    if (auto* label = flat->getComponentInChildren<engine::TextLabel>(true)) label->text = std::string("X ") + std::to_string(i);
  }
}

void CreateWinFlatXX::DeleteFlat() {
  for (WinFlatOne* f : gameObject().getComponentsInChildren<WinFlatOne>(true)) scene().destroy(&f->gameObject());
}

void CreateWinFlatXX::ResetGame() {
  // Deleting has to come first: it takes every WinFlatOne found below the tower and would remove
  // freshly built flats too.
  DeleteFlat();
  createFlat();
}
