/*
 * Builds a ready stage in the constructor and gives the tests short calls to drive and read it.
 * Templates come first, then the scene objects between beginBuild and endBuild, then one frame
 * that starts the components. After that a test adds walls through fruitWall or panelWall, calls
 * play() and moves time on with run(). The scene and the game state live in the spine fixture f,
 * and the runner does not run forward until the state is Play.
 */
#pragma once
// A small sword-runner stage: the level spine with the runner's controller, two side walls at
// x = -5 and +5, a floor, the runner "CuteCollectPlayer" below its "Player" holder (optionally over
// a column of two cubes), a plain sword template and apple halves. Fruit walls and panel walls are
// added by the tests where they want them. The clock is stepped by hand, 0.02 s a frame (one
// physics step).

#include <memory>
#include <vector>

#include "core/SpineFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Labels.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "modes/collectslice/CubeCollectControl.h"
#include "modes/collectslice/Fruit.h"
#include "modes/collectslice/FruitsWall.h"
#include "modes/collectslice/HalfFruit.h"
#include "modes/collectslice/Sword.h"
#include "modes/collectslice/SwordBarrierWall.h"
#include "modes/collectslice/SwordsFruitsWallTrigger.h"
#include "modes/collectslice/SwordsPlayerAcard.h"
#include "modes/collectslice/WallItem.h"
#include "modes/pushbounce/BaseCube.h"
#include "modes/pushbounce/PlayerParent.h"
#include "modes/wallmelee/WallCube.h"
#include "engine/render/Material.h"

struct SwordsFixture {
  static constexpr int kPlayerLayer = 8;
  static constexpr int kHalfLayer = 11;  // halves pass through one another
  SpineFixture f;
  CubeCollectControl* control = nullptr;
  engine::GameObject* holder = nullptr;
  engine::GameObject* leftWall = nullptr;
  engine::GameObject* rightWall = nullptr;
  SwordsPlayerAcard* runner = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::ParticleSystem* confetti = nullptr;
  std::vector<BaseCube*> cubes;
  const engine::Template* sword = nullptr;
  const engine::Template* half = nullptr;

  // withCubes swaps a physical runner on the floor for a kinematic one without gravity above two
  // cubes, so that physics neither drops nor pushes it.
  explicit SwordsFixture(bool withCubes = false, int level = 0) {
    control = f.build<CubeCollectControl>(level);
    engine::Scene& s = *f.scene;
    s.setLayerName(kPlayerLayer, "Player");
    s.system<engine::PhysicsWorld>().setLayersCollide(kHalfLayer, kHalfLayer, false);
    sword = s.addTemplate({"Sword", [](engine::GameObject& root) {
      root.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Box);
      engine::GameObject* trail = root.scene().createObject("Trail", &root);
      trail->setActive(false);
      root.addComponent<Sword>()->trail = trail;
    }});
    half = s.addTemplate({"Half", [](engine::GameObject& root) {
      root.setLayer(kHalfLayer);
      root.addComponent<engine::Rigidbody>();
      root.addComponent<engine::BoxCollider>(engine::Vec3(0.3f));
      root.addComponent<HalfFruit>();
    }});
    // Fields are set after addComponent but inside the bracket, so playOnAwake, swordObject and
    // the walls are in place before the first frame runs.
    s.beginBuild();
    engine::GameObject* floor = s.createObject("Floor");
    // The top lies at y = -0.5 + 0.5 = 0, and the floor reaches from z = -50 to 250, far more than
    // a few seconds of running cover.
    floor->transform().setPosition(engine::Vec3(0.f, -0.5f, 100.f));
    floor->addComponent<engine::BoxCollider>(engine::Vec3(10.f, 1.f, 300.f));
    leftWall = s.createObject("LeftWall");
    leftWall->transform().setPosition(engine::Vec3(-5.f, 0.5f, 0.f));
    rightWall = s.createObject("RightWall");
    rightWall->transform().setPosition(engine::Vec3(5.f, 0.5f, 0.f));
    holder = s.createObject("Player");
    holder->addComponent<PlayerParent>();
    // Two cubes spaced 1.6 apart make the lift of 3.2. Their centres stand at 0.8 and 2.4, so they
    // fill 0 to 1.6 and 1.6 to 3.2.
    const float lift = withCubes ? 3.2f : 0.f;
    if (withCubes) {
      for (int i = 0; i < 2; ++i) {
        engine::GameObject* c = s.createObject("Cube", holder);
        c->transform().setLocalPosition(engine::Vec3(0.f, 1.6f * static_cast<float>(i) + 0.8f, 0.f));
        cubes.push_back(c->addComponent<BaseCube>());
        cubes.back()->index = i;
      }
    }
    engine::GameObject* r = s.createObject("CuteCollectPlayer", holder);
    r->transform().setLocalPosition(engine::Vec3(0.f, lift, 0.f));
    r->setLayer(kPlayerLayer);
    r->setTag("Player");
    body = r->addComponent<engine::Rigidbody>();
    body->setFreezeRotation(true);
    body->setUseGravity(!withCubes);
    body->setIsKinematic(withCubes);
    // A centre of 0.9, half the height of 1.8, puts the capsule's lower end at the runner's
    // origin, level with the floor's top.
    r->addComponent<engine::CapsuleCollider>(0.4f, 1.8f, 1)->setCenter(engine::Vec3(0.f, 0.9f, 0.f));
    // Made once and shared by all fixtures in the process, so a test must not add to it or change
    // it.
    static const auto graph = [] {
      auto g = std::make_shared<engine::AnimatorGraph>();
      g->addBool("IfRun");
      g->addState("Idle", {.length = 1.f});
      g->addState("Running", {.length = 0.5f});
      g->addTransition("Idle", "Running").when("IfRun", true);
      g->addTransition("Running", "Idle").when("IfRun", false);
      return g;
    }();
    r->addComponent<engine::Animator>(graph);
    confetti = s.createObject("Confetti", r)->addComponent<engine::ParticleSystem>();
    confetti->playOnAwake = false;
    runner = r->addComponent<SwordsPlayerAcard>();
    runner->swordObject = sword;
    runner->leftWall = leftWall;
    runner->rightWall = rightWall;
    runner->celeSystem = confetti;
    s.endBuild();
    control->Player = holder;
    f.frame();  // the runner starts: a ring of one
  }

  engine::Scene& scene() { return *f.scene; }
  void play() { f.gsm->gameState = GameState::Play; }
  int losses() const { return f.countReports(engine::AnalyticsReport::Kind::LevelFinished); }
  // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when the division
  // lands just below a whole number. 0.6 s is 30 frames.
  void run(float seconds) { f.frames(static_cast<int>(seconds / 0.02f + 0.5f)); }
  /// The swords still in the scene (not being destroyed).
  std::vector<Sword*> swords() {
    std::vector<Sword*> out;
    // Destroyed swords stay listed until the end of the frame, so without the check a ring just
    // rebuilt would be counted together with the old one.
    for (Sword* s : Sword::GetAllSword(scene()))
      if (!s->gameObject().isDestroying()) out.push_back(s);
    return out;
  }
  int flying() {
    int n = 0;
    for (Sword* s : swords()) n += s->b_if_fly;
    return n;
  }
  /// A wall of `n` fruits, centred at (0, 1, z), with the trigger volume `triggerBack` in front.
  FruitsWall* fruitWall(int n, float z, float triggerBack = 6.f) {
    engine::Scene& s = scene();
    s.beginBuild();
    engine::GameObject* root = s.createObject("FruitsWall");
    root->transform().setPosition(engine::Vec3(0.f, 0.f, z));
    auto* wall = root->addComponent<FruitsWall>();
    for (int i = 0; i < n; ++i) {
      engine::GameObject* apple = s.createObject("Apple", root);
      // Six to a row, 1.2 apart from x = -3 to 3, with each further row one unit higher: the
      // seventh fruit, i = 6, is at x = -3, y = 2.
      apple->transform().setLocalPosition(engine::Vec3(-3.f + 1.2f * static_cast<float>(i % 6), 1.f + static_cast<float>(i / 6), 0.f));
      auto* fruit = apple->addComponent<Fruit>();
      fruit->Apple_R_Half_Back = half;
      fruit->Apple_R_Half_Front = half;
    }
    engine::GameObject* trigger = s.createObject("Trigger", root);
    // The runner goes towards positive z, so in front means a smaller z: a wall at 12 with
    // triggerBack 8 has its trigger at 4.
    trigger->transform().setLocalPosition(engine::Vec3(0.f, 1.f, -triggerBack));
    trigger->addComponent<engine::BoxCollider>(engine::Vec3(10.f, 2.f, 0.5f))->setIsTrigger(true);
    trigger->addComponent<SwordsFruitsWallTrigger>();
    s.endBuild();
    return wall;
  }
  // type 0 adds num and type 1 multiplies by it. x is the panel's centre, so panels placed 3 apart
  // touch edge to edge.
  struct Panel {
    int type, num;
    float x;
  };
  /// A panel wall at z: panels 3 wide, each a trigger volume with a label.
  SwordBarrierWall* panelWall(const std::vector<Panel>& panels, float z) {
    engine::Scene& s = scene();
    s.beginBuild();
    engine::GameObject* root = s.createObject("PanelWall");
    root->transform().setPosition(engine::Vec3(0.f, 0.f, z));
    auto* wall = root->addComponent<SwordBarrierWall>();
    for (const Panel& p : panels) {
      engine::GameObject* panel = s.createObject("Panel", root);
      panel->transform().setLocalPosition(engine::Vec3(p.x, 1.5f, 0.f));
      panel->addComponent<engine::BoxCollider>(engine::Vec3(3.f, 3.f, 0.4f))->setIsTrigger(true);
      // The text starts as "keep" so that a type that writes no label can be told from one that
      // does.
      s.createObject("Label", panel)->addComponent<engine::TextLabel>("keep");
      auto* item = panel->addComponent<WallItem>();
      item->addType = p.type;
      item->addNum = p.num;
    }
    s.endBuild();
    return wall;
  }
};
