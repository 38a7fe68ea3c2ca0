#pragma once
// A small push scene for the push rules: the level spine with the push controller, a long floor
// under a course node that also holds the stroke capture, and the push character from the game's
// template standing on it. Time is stepped by hand in 1/50 s frames (one physics step per frame).

#include "content/push/PushCourse.h"
#include "content/push/PushFigures.h"
#include "drawing/MouseDraw.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "input/QuilloInput.h"
#include "modes/pushbounce/CubeFloor.h"
#include "modes/pushbounce/FloorUp.h"
#include "modes/pushbounce/PlayerLevel.h"
#include "modes/pushbounce/QuilloPushAcard.h"
#include "support/SpineFixture.h"

struct PushFixture {
  SpineFixture f;
  engine::GameObject* course = nullptr;
  MouseDraw* draw = nullptr;
  engine::GameObject* character = nullptr;
  QuilloPushAcard* push = nullptr;
  PlayerLevel* size = nullptr;
  engine::Rigidbody* body = nullptr;

  static constexpr float kFrame = 0.02f;

  explicit PushFixture(int startTenths = 6) {
    f.build<QuilloInput>();
    engine::Scene& s = *f.scene;
    s.beginBuild();
    content::namePushLayers(s);
    course = s.createObject("Course");
    const content::PushStepTemplates t = content::pushStepTemplates(s);
    draw = s.createObject("MouseDraw", course)->addComponent<MouseDraw>();
    draw->PrintTemplate = t.step;
    draw->LastPrintTemplate = t.endStep;
    floor("Floor", engine::Vec3(0.f, -0.5f, 15.f), engine::Vec3(3.f, 1.f, 40.f));
    character = s.instantiate(*content::pushCharacterTemplate(s), engine::Vec3(0.f, 0.f, 1.f), engine::kIdentity);
    push = character->getComponent<QuilloPushAcard>();
    size = character->getComponent<PlayerLevel>();
    size->levelTenths = startTenths;  // the scene's setting, before the created hooks run
    body = character->getComponent<engine::Rigidbody>();
    s.endBuild();
    frame();
  }

  /// A floor below the course: a walkable top (FloorUp) and a marker at its far end.
  CubeFloor* floor(const char* name, engine::Vec3 centre, engine::Vec3 size3) {
    engine::Scene& s = *f.scene;
    engine::GameObject* root = s.createObject(name, course);
    auto* cube = root->addComponent<CubeFloor>();
    engine::GameObject* top = s.createObject("Top", root);
    top->transform().setPosition(centre);
    top->transform().setLocalScale(size3);
    top->addComponent<engine::BoxCollider>(engine::Vec3(1.f));
    top->addComponent<FloorUp>();
    engine::GameObject* marker = s.createObject("Marker", root);
    marker->transform().setPosition(centre + engine::Vec3(0.f, 0.5f * size3.y, 0.5f * size3.z));
    cube->startObject = marker;
    return cube;
  }

  engine::Scene& scene() { return *f.scene; }
  void frame() { f.frame(kFrame); }
  void frames(int n) { f.frames(n, kFrame); }
  void seconds(float sec) { frames(static_cast<int>(sec / kFrame + 0.5f)); }
  GameState state() const { return f.state(); }
  void play() { f.gsm->gameState = GameState::Play; }
  int losses() const { return f.countReports(engine::AnalyticsReport::Kind::LevelFinished); }
  int level() const { return f.levels->leveNum(); }
};
