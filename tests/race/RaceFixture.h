#pragma once
// A small race scene for the racer, motor and step tests: the level spine with the race's gesture
// controller, a flat track tagged "Ground", the stroke capture with the race's step templates, and
// the runner built from the game's template. Time is stepped by hand in 1/50 s frames (one physics
// step per frame).

#include <string>

#include "content/race/RaceRunner.h"
#include "content/race/StepTemplates.h"
#include "drawing/MouseDraw.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "input/QuilloInput.h"
#include "race/PlayerAcard.h"
#include "race/ThirdPersonCharacter.h"
#include "support/SpineFixture.h"

struct RaceFixture {
  SpineFixture f;
  MouseDraw* draw = nullptr;
  engine::GameObject* runner = nullptr;
  PlayerAcard* racer = nullptr;
  ThirdPersonCharacter* motor = nullptr;
  engine::Rigidbody* body = nullptr;

  static constexpr float kFrame = 0.02f;

  explicit RaceFixture(bool withRunner = true) {
    f.build<QuilloInput>();
    engine::Scene& s = *f.scene;
    s.beginBuild();
    content::nameRaceLayers(s);
    engine::GameObject* ground = block("Ground", engine::Vec3(0.f, -0.25f, 20.f), engine::Vec3(5.2f, 0.5f, 60.f));
    ground->setTag("Ground");
    const content::StepTemplates t = content::stepTemplates(s);
    draw = s.createObject("MouseDraw")->addComponent<MouseDraw>();
    draw->PrintTemplate = t.step;
    draw->LastPrintTemplate = t.endStep;
    if (withRunner) {
      runner = s.instantiate(*content::runnerTemplate(s), engine::Vec3(0.f), engine::kIdentity);
      racer = runner->getComponent<PlayerAcard>();
      motor = runner->getComponent<ThirdPersonCharacter>();
      body = runner->getComponent<engine::Rigidbody>();
    }
    s.endBuild();
  }

  engine::GameObject* block(const char* name, engine::Vec3 centre, engine::Vec3 size, int layer = 0) {
    engine::GameObject* o = f.scene->createObject(name);
    o->transform().setPosition(centre);
    o->transform().setLocalScale(size);
    o->setLayer(layer);
    o->addComponent<engine::BoxCollider>(engine::Vec3(1.f));
    return o;
  }

  engine::Scene& scene() { return *f.scene; }
  void frame() { f.frame(kFrame); }
  void frames(int n) { f.frames(n, kFrame); }
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
  GameState state() const { return f.state(); }
  void play() { f.gsm->gameState = GameState::Play; }
  int losses() const { return f.countReports(engine::AnalyticsReport::Kind::LevelFinished); }
  engine::Vec3 pos() const { return runner->transform().position(); }
};
