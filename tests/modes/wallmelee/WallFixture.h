#pragma once
// A tiny wall-course scene stepped by hand: the game-state and level managers, a floor, and small
// stand-ins for the course's templates (a group holding one wall of a few cubes, runners, a burst
// effect, a monster), an in-memory store and captured analytics.

#include <memory>
#include <string>

#include "core/GameStatusManager.h"
#include "core/KeyName.h"
#include "core/LevelManager.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "modes/wallmelee/AttackedObject.h"
#include "modes/wallmelee/AttackedWall.h"
#include "modes/wallmelee/BlastScript.h"
#include "modes/wallmelee/CreateWall.h"
#include "modes/wallmelee/CreateWallLevel.h"
#include "modes/wallmelee/GameWallGroup.h"
#include "modes/wallmelee/RodBeatAi.h"
#include "modes/wallmelee/Wall.h"
#include "modes/wallmelee/WallCubeOne.h"

struct WallFixture {
  static constexpr float kFrame = 1.f / 60.f;
  /// The stand-in groups' wall stands this far beyond the group's origin.
  static constexpr float kWallLocalZ = 3.f;

  engine::MemoryServices services;
  std::unique_ptr<engine::Scene> scene;
  GameStatusManager* gsm = nullptr;
  LevelManager* levels = nullptr;

  explicit WallFixture(int level = 1, uint64_t seed = 1) {
    services.store.setInt(KeyName::Of(services.services).levelnumkey, level);
    scene = std::make_unique<engine::Scene>(services.services, seed);
    engine::Scene& s = *scene;
    s.beginBuild();
    engine::GameObject* managers = s.createObject("Managers");
    gsm = managers->addComponent<GameStatusManager>();
    levels = managers->addComponent<LevelManager>();
    engine::GameObject* floor = s.createObject("Floor");
    floor->transform().setPosition({0.f, -0.5f, 50.f});
    floor->addComponent<engine::BoxCollider>(engine::Vec3(20.f, 1.f, 200.f));
    s.endBuild();
  }

  engine::Scene& sc() { return *scene; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) scene->tick(kFrame);
  }
  void seconds(float t) { frames(static_cast<int>(t / kFrame + 0.5f)); }

  const engine::Template* friendly() {
    if (auto* t = sc().findTemplate("Friendly")) return t;
    return sc().addTemplate({"Friendly", [](engine::GameObject& o) {
      o.setTag("AiPlayer");
      o.addComponent<engine::Rigidbody>();
      o.addComponent<engine::SphereCollider>(0.3f);
      o.addComponent<RodBeatAi>();
    }});
  }
  const engine::Template* hostile() {
    if (auto* t = sc().findTemplate("Hostile")) return t;
    return sc().addTemplate({"Hostile", [](engine::GameObject& o) {
      o.setName("Hostile");
      o.addComponent<engine::Rigidbody>();
      o.addComponent<engine::SphereCollider>(0.3f);
    }});
  }
  const engine::Template* blast() {
    if (auto* t = sc().findTemplate("Blast")) return t;
    return sc().addTemplate({"Blast", [](engine::GameObject& o) {
      o.setName("Blast");
      o.transform().setLocalScale(engine::Vec3(0.3f, 0.1f, 1.f));
      o.addComponent<BlastScript>();
    }});
  }
  /// A group whose wall (rows x columns cubes of 1 unit) stands kWallLocalZ beyond its origin.
  const engine::Template* group(const std::string& name, int rows = 2, int columns = 3) {
    if (auto* t = sc().findTemplate(name)) return t;
    const engine::Template* ai = friendly();
    const engine::Template* bad = hostile();
    const engine::Template* fx = blast();
    return sc().addTemplate({name, [=](engine::GameObject& root) {
      root.setName(name);
      root.addComponent<GameWallGroup>();
      engine::GameObject* wall = root.scene().createObject("Wall", &root);
      wall->transform().setLocalPosition(engine::Vec3(0.f, -0.3f, kWallLocalZ));
      auto* w = wall->addComponent<Wall>();
      w->aiPlayer = ai;
      w->badPlayer = bad;
      wall->addComponent<AttackedWall>();
      auto* grid = wall->addComponent<CreateWall>();
      grid->rows = rows;
      grid->columns = columns;
      grid->cubeSize = 1.f;
      grid->BlastObject = fx;
    }});
  }

  /// A course builder at the origin with `count` group templates named G0, G1, ...
  CreateWallLevel* builder(int count) {
    engine::Scene& s = sc();
    s.beginBuild();
    engine::GameObject* root = s.createObject("CreateWallLevel");
    engine::GameObject* parent = s.createObject("Groups", root);
    auto* b = root->addComponent<CreateWallLevel>();
    for (int i = 0; i < count; ++i) b->obstaclesGroup.push_back(group(std::string("G") + std::to_string(i)));
    b->GroupParent = parent;
    s.endBuild();
    return b;
  }

  /// A standing wall of rows x columns cubes whose bottom middle stands at `at`, outside any course.
  Wall* wallAt(engine::Vec3 at, int rows = 2, int columns = 3) {
    engine::GameObject* g = sc().instantiate(*group(std::string("Lone") + std::to_string(rows) + "x" + std::to_string(columns), rows, columns),
                                             at + engine::Vec3(0.f, 0.3f, -kWallLocalZ), engine::kIdentity);
    return g->getComponentInChildren<Wall>();
  }

  /// A monster (tag "Monster", AttackedObject, a 1 kg body) at a world position.
  engine::GameObject* monster(engine::Vec3 at, bool withMarker = true) {
    engine::Scene& s = sc();
    s.beginBuild();
    engine::GameObject* m = s.createObject("Monster");
    m->setTag("Monster");
    m->transform().setPosition(at);
    auto* rb = m->addComponent<engine::Rigidbody>();
    rb->setFreezeRotation(true);
    m->addComponent<engine::BoxCollider>(engine::Vec3(0.6f, 1.f, 0.6f));
    if (withMarker) m->addComponent<AttackedObject>();
    s.endBuild();
    return m;
  }

  int count(const std::string& name) const {
    int n = 0;
    for (size_t i = 0; i < scene->objectCount(); ++i) {
      engine::GameObject* o = scene->object(i);
      n += !o->isDestroying() && o->name() == name;
    }
    return n;
  }
  template <class T>
  int live() const {
    int n = 0;
    for (T* c : scene->findObjectsOfType<T>(true)) n += !c->gameObject().isDestroying();
    return n;
  }
  std::vector<GameWallGroup*> groups() const {
    std::vector<GameWallGroup*> out;
    for (GameWallGroup* g : scene->findObjectsOfType<GameWallGroup>(true))
      if (!g->gameObject().isDestroying()) out.push_back(g);
    return out;
  }
};
