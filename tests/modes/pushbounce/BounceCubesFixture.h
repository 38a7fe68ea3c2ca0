/*
 * Sets up one complete stage per test in the constructor and offers a few steps to change it
 * afterwards. The templates are registered before the scene is built, since spawn instantiates
 * them later, and the constructor ends with one frame so that the objects have been updated once
 * when a test takes over. The game state is left alone until play() or the test sets it. spawn
 * steps a frame of its own; wall does not, so a new sensor first acts in the caller's next frame.
 * The pointers kept here own nothing.
 */
#pragma once
// A small cube-tower stage: the level spine with the runner's controller, a main camera behind the
// runner, a "Course" object holding the runner's "Player" (PlayerParent: a column of `cubes` cubes,
// indexes 0 up, each 1.6 high, and the character "CuteCollectPlayer" on top), a ground tagged
// "Ground" and the HUD counter. The clock is stepped by hand, 0.02 s a frame (one physics step).

#include <vector>

#include "core/SpineFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Widgets.h"
#include "modes/collectslice/CubeCollectControl.h"
#include "modes/collectslice/CubePlayerAcard.h"
#include "modes/pushbounce/BarrierWall.h"
#include "modes/pushbounce/BaseCube.h"
#include "modes/pushbounce/BounceCube.h"
#include "modes/pushbounce/CollectNum.h"
#include "modes/pushbounce/CubeConnect.h"
#include "modes/pushbounce/PlayerParent.h"
#include "modes/pushbounce/RayCubeWall.h"
#include "modes/wallmelee/WallCube.h"

struct BounceCubesFixture {
  static constexpr int kPlayerLayer = 8, kCubeLayer = 9;
  SpineFixture f;
  CubeCollectControl* control = nullptr;
  engine::Camera* camera = nullptr;
  engine::GameObject* course = nullptr;
  engine::GameObject* holder = nullptr;
  CubePlayerAcard* character = nullptr;
  // Bottom cube first, so cubes[i] starts with index i. Caught cubes are not added, and an entry
  // dangles once its BaseCube is removed, so a test that goes on after a knock keeps the
  // GameObject instead.
  std::vector<BaseCube*> cubes;
  engine::UiText* counter = nullptr;
  const engine::Template* loose = nullptr;
  const engine::Template* bomb = nullptr;
  const engine::Template* burst = nullptr;

  explicit BounceCubesFixture(int columnCubes = 1) {
    control = f.build<CubeCollectControl>();
    engine::Scene& s = *f.scene;
    s.input().setScreenSize({1080.f, 1920.f});
    s.setLayerName(kPlayerLayer, "Player");
    burst = s.addTemplate({"Burst", [](engine::GameObject& root) {
      root.setName("Burst");
      root.addComponent<engine::ParticleSystem>()->playOnAwake = false;
    }});
    // Copied into both templates below, since they run at instantiation, when this local is long
    // gone. Scaling the unit box by 1.6 makes a loose cube exactly one column step high.
    auto cubeParts = [](engine::GameObject& root) {
      root.setLayer(kCubeLayer);
      root.transform().setLocalScale(engine::Vec3(1.6f));
      root.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Box);
      root.addComponent<engine::Rigidbody>();
      root.addComponent<engine::BoxCollider>(engine::Vec3(1.f));
      root.scene().createObject("Sparkle", &root)->addComponent<engine::ParticleSystem>()->playOnAwake = false;
      root.addComponent<CubeConnect>();
    };
    loose = s.addTemplate({"Loose", [cubeParts](engine::GameObject& root) {
      cubeParts(root);
      root.addComponent<BounceCube>();
    }});
    // A local copy lets the lambda capture the template pointer itself instead of this fixture;
    // burst has to be registered by now, or a bomb would get null.
    const engine::Template* b = burst;
    bomb = s.addTemplate({"Bomb", [cubeParts, b](engine::GameObject& root) {
      cubeParts(root);
      auto* c = root.addComponent<BounceCube>();
      c->ifBomb = true;
      c->bombParticle = b;
    }});
    s.beginBuild();
    engine::GameObject* cam = s.createObject("Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0.f, 6.f, -14.f});
    camera = cam->addComponent<engine::Camera>();
    engine::GameObject* ground = s.createObject("Ground");
    ground->setTag("Ground");
    // Half its height below zero, so the top face lies at y = 0. It covers x from -30 to 30 and z
    // from -50 to 150, which leaves x = 100 free for a cube that must miss it.
    ground->transform().setPosition({0.f, -0.5f, 50.f});
    ground->addComponent<engine::BoxCollider>(engine::Vec3(60.f, 1.f, 200.f));
    course = s.createObject("Course");
    holder = s.createObject("Player", course);
    holder->addComponent<PlayerParent>();
    std::vector<CubeConnect*> connects;
    for (int i = 0; i < columnCubes; ++i) {
      engine::GameObject* c = s.createObject("ColumnCube", holder);
      c->setTag("Player");
      c->setLayer(kCubeLayer);
      // Centres sit half a cube above the ground and then one cube apart: 0.8, 2.4 and 4.0 for
      // three cubes.
      c->transform().setLocalPosition({0.f, 0.8f + 1.6f * static_cast<float>(i), 0.f});
      c->transform().setLocalScale(engine::Vec3(1.6f));
      c->addComponent<engine::MeshRenderer>(engine::PrimitiveType::Box);
      auto* body = c->addComponent<engine::Rigidbody>();
      body->setUseGravity(false);
      body->setIsKinematic(true);
      c->addComponent<engine::BoxCollider>(engine::Vec3(1.f));
      cubes.push_back(c->addComponent<BaseCube>());
      cubes.back()->index = i;
      connects.push_back(c->addComponent<CubeConnect>());
    }
    engine::GameObject* r = s.createObject("CuteCollectPlayer", holder);
    r->setTag("Player");
    r->setLayer(kPlayerLayer);
    r->transform().setLocalPosition({0.f, 1.6f * static_cast<float>(columnCubes), 0.f});
    auto* body = r->addComponent<engine::Rigidbody>();
    body->setUseGravity(false);
    body->setConstraints(engine::RigidbodyConstraints::FreezeAll);
    r->addComponent<engine::CapsuleCollider>(0.45f, 1.8f, 1)->setCenter({0.f, 0.9f, 0.f});
    character = r->addComponent<CubePlayerAcard>();
    // A second pass, because a cube links to the object above it, which does not exist yet while
    // the cube is built. With three cubes the links run 0 to 1, 1 to 2 and 2 to the character.
    for (size_t i = 0; i < connects.size(); ++i)
      connects[i]->ConnectTransform = i + 1 < connects.size() ? &connects[i + 1]->gameObject() : r;
    engine::GameObject* hud = s.createObject("CollectNum");
    counter = s.createObject("Text", hud)->addComponent<engine::UiText>("1");
    hud->addComponent<CollectNum>();
    s.endBuild();
    control->Player = holder;
    f.frame();
  }

  engine::Scene& scene() { return *f.scene; }
  void play() { f.gsm->gameState = GameState::Play; }
  // Counts reports rather than looking at the state, so a loss reported twice shows up as 2.
  int losses() const { return f.countReports(engine::AnalyticsReport::Kind::LevelFinished); }
  float characterY() const { return character->transform().position().y; }
  /// A loose cube (or bomb) below the course at `at`, started (its start moves it to the screen's top
  /// row; tests that want it elsewhere place it afterwards).
  BounceCube* spawn(engine::Vec3 at, bool asBomb = false) {
    engine::GameObject* o = scene().instantiate(asBomb ? *bomb : *loose, at, engine::kIdentity, &course->transform());
    f.frame();
    return o->getComponent<BounceCube>();
  }
  /// A wall sensor at `at` looking back along -z (its forward is +z), under a BarrierWall with one
  /// WallCube.
  BarrierWall* wall(engine::Vec3 at, float height = 0.8f) {
    engine::Scene& s = scene();
    s.beginBuild();
    engine::GameObject* root = s.createObject("BarrierWall");
    root->transform().setPosition({at.x, 0.f, at.z});
    auto* w = root->addComponent<BarrierWall>();
    w->transparentMaterial = engine::Material::make(engine::Vec4(1.f, 1.f, 1.f, 0.1f), true);
    engine::GameObject* cube = s.createObject("WallCube", root);
    cube->addComponent<engine::MeshRenderer>(engine::PrimitiveType::Box);
    cube->addComponent<WallCube>();
    engine::GameObject* sensor = s.createObject("Sensor", root);
    sensor->transform().setPosition({at.x, height, at.z});
    auto* ray = sensor->addComponent<RayCubeWall>();
    // Bits 8 and 9, a mask of 768: the ray can meet the character and the cubes, while the ground
    // is put on neither layer.
    ray->CollisionLayer = (1u << kPlayerLayer) | (1u << kCubeLayer);
    ray->RayDistance = 1.f;
    ray->HeightOffset = 0.1f;
    s.endBuild();
    return w;
  }
};
