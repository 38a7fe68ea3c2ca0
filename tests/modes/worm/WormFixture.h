#pragma once
// A small worm scene: the level spine, a long flat ground, and the game's worm (head, bead templates,
// steering). Frames are 1/60 s unless told otherwise.

#include "content/worm/WormPieces.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "input/TapMyInput.h"
#include "modes/worm/BodySeg2.h"
#include "modes/worm/TouchControlWorm.h"
#include "modes/worm/WormBodyManager.h"
#include "support/SpineFixture.h"

struct WormFixture {
  SpineFixture f;
  WormBodyManager* worm = nullptr;
  engine::GameObject* head = nullptr;

  static constexpr float kFrame = 1.f / 60.f;

  explicit WormFixture(int level = 1) {
    f.build<TapMyInput>(level);
    engine::Scene& s = *f.scene;
    s.beginBuild();
    content::setUpWormLayers(s);
    engine::GameObject* ground = s.createObject("Ground");
    ground->setTag("Ground");
    ground->setLayer(content::kWormGroundLayer);
    ground->transform().setPosition(engine::Vec3(0.f, -0.25f, 100.f));
    ground->transform().setLocalScale(engine::Vec3(20.f, 0.5f, 240.f));
    ground->addComponent<engine::BoxCollider>(engine::Vec3(1.f));
    worm = content::buildWorm(s);
    head = worm->WormHead.get();
    s.endBuild();
    frame();
  }
  engine::Scene& scene() { return *f.scene; }
  void frame(float dt = kFrame) { f.scene->tick(dt); }
  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) frame(dt);
  }
  void play() { f.gsm->gameState = GameState::Play; }
  int count() { return static_cast<int>(worm->GetBodySeg2List().size()); }
  /// Sets the target and runs frames until the count stops changing (or the level is lost).
  void settle(int target) {
    worm->WormBodySeg2Num = target;
    for (int i = 0; i < 30 && f.state() == GameState::Play; ++i) frame();
  }
  int losses() const { return f.countReports(engine::AnalyticsReport::Kind::LevelFinished); }
  TouchControlWorm& steering() { return *worm->touchControlWorm; }
};
