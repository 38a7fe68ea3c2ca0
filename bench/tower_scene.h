#pragma once
// The end of a drawing race at a given level, for the tower benchmarks: the race scene with the
// podium attached at once and the player's racer set down in its win volume, so the next frames are
// the win: the racer shoots the glass tower flat by flat, the shards burst and fade, the coins fly,
// and the dance ends on the win screen.

#include <algorithm>

#include "content/race/RaceScene.h"
#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "race/EnviromentMove.h"
#include "race/FlatObject.h"

namespace tower_bench {

inline constexpr float kFrame = 1.f / 60.f;

/// Builds the race at `level` (with the full look or the plain one), starts play, attaches the podium and puts the racer on it.
/// Returns false when the scene does not have what the benchmark needs.
inline bool setUpWin(engine::Scene& scene, int level, bool look = true) {
  content::buildRaceScene(scene, {.level = level, .look = look});
  scene.tick(kFrame);
  if (!GameStatusManager::singleton || !EnviromentMove::singleton) return false;
  GameStatusManager::singleton->gameState = GameState::Play;
  EnviromentMove::singleton->CreateNextPodium();
  scene.tick(kFrame);  // the podium's tower builds when it starts
  engine::GameObject* podium = EnviromentMove::singleton->nowObstacles.get();
  engine::GameObject* player = scene.find("Player");
  if (!podium || !player) return false;
  const engine::Vec3 at = podium->transform().position() + engine::Vec3(0.f, 0.05f, 0.f);
  player->transform().setPosition(at);
  if (auto* body = player->getComponent<engine::Rigidbody>()) {
    body->setPosition(at);
    body->setVelocity(engine::Vec3(0.f));
  }
  return true;
}

inline GameState state() {
  return GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
}

inline int liveBodies(engine::Scene& scene) {
  return static_cast<int>(scene.findObjectsOfType<engine::Rigidbody>().size());
}

inline int flats(engine::Scene& scene) { return static_cast<int>(scene.findObjectsOfType<FlatObject>().size()); }

/// The value at fraction q (0..1) of sorted samples.
inline double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5))];
}

}  // namespace tower_bench
