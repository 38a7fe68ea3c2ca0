/*
 * start() fixes the flat count, update() builds flats by ascending index until built_ reaches
 * count_, and lateUpdate() switches the coins' spin when the state enters or leaves the win. The
 * spin handles go into two lists: spins_ is kept for later switching, fresh_ lasts only until the
 * next update().
 */
#include "content/worm/WormTower.h"

#include "core/CoinRotate.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "race/CreateFlatByScript.h"
#include "race/FlatObject.h"

namespace content {

namespace {
// Relies on the enum's order: Win, WinDance and WinPass are its highest values.
bool won() { return GameStatusManager::singleton && GameStatusManager::singleton->gameState >= GameState::Win; }
}  // namespace

void WormTower::start() {
  const int level = LevelManager::singleston ? LevelManager::singleston->leveNum() : 1;
  // Drawn once, because each flat's offset depends on the same total.
  count_ = CreateFlatByScript::FlatCount(level, scene().random().value());
  startFrame_ = scene().clock().frameCount();
}

void WormTower::update() {
  // The coins built last frame have started by now: they keep still until the win.
  for (const auto& spin : fresh_)
    if (spin) spin->setEnabled(spinning_);
  fresh_.clear();
  if (complete() || scene().clock().frameCount() <= startFrame_) return;
  const engine::Vec3 origin = transform().position();
  scene().beginBuild();
  // built_ also advances past a flat without a template, so complete() is still reached. With 40
  // flats and 16 a frame, three frames build 16, 16 and 8.
  for (int n = 0; n < flatsPerFrame && built_ < count_; ++n, ++built_) {
    const int i = built_;
    const engine::Template* t = i == count_ - 1 ? lastFlatTemplate : flatTemplate;
    if (!t) continue;
    engine::GameObject* flat = scene().instantiate(*t, origin + CreateFlatByScript::FlatOffset(i, count_), engine::kIdentity, &transform());
    if (auto* f = flat->getComponent<FlatObject>()) f->flatNo = i;
    // The panes' volumes and bodies never join the world (a pane's break looks for neither).
    for (engine::Collider* c : flat->getComponentsInChildren<engine::Collider>(true)) {
      c->setEnabled(false);
      scene().destroy(c);
    }
    for (engine::Rigidbody* b : flat->getComponentsInChildren<engine::Rigidbody>(true)) {
      b->setEnabled(false);
      scene().destroy(b);
    }
    for (CoinRotate* spin : flat->getComponentsInChildren<CoinRotate>(true)) {
      spins_.emplace_back(spin);
      fresh_.emplace_back(spin);
    }
  }
  scene().endBuild();
}

void WormTower::lateUpdate() {
  // Acts only on a change, in both directions, so leaving the win stops the coins again.
  if (won() == spinning_) return;
  spinning_ = !spinning_;
  for (const auto& spin : spins_)
    if (spin) spin->setEnabled(spinning_);
}

}  // namespace content
