#pragma once
// A tiny race scene for the race tests: the game-state and level managers over an in-memory store,
// stepped by hand. Tests add the racers, pieces and components they need.

#include <memory>

#include "core/GameStatusManager.h"
#include "core/KeyName.h"
#include "core/LevelManager.h"
#include "engine/Scene.h"

struct RaceFixture {
  engine::MemoryServices services;
  std::unique_ptr<engine::Scene> scene;
  GameStatusManager* gsm = nullptr;
  LevelManager* levels = nullptr;

  explicit RaceFixture(int level = 1, uint64_t seed = 7) {
    services.store.setInt(KeyName::Of(services.services).levelnumkey, level);
    scene = std::make_unique<engine::Scene>(services.services, seed);
    auto* managers = scene->createObject("Managers");
    gsm = managers->addComponent<GameStatusManager>();
    levels = managers->addComponent<LevelManager>();
  }

  engine::Scene& s() { return *scene; }
  void play() { gsm->gameState = GameState::Play; }
  void frame(float seconds = 1.f / 60.f) { scene->tick(seconds); }
  void frames(int n, float seconds = 1.f / 60.f) {
    for (int i = 0; i < n; ++i) scene->tick(seconds);
  }
};
