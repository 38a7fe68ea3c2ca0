// The wall course's pieces (see the header for the five groups).

#include "content/wallmelee/WallcourseTemplates.h"

#include "content/common/ShapePart.h"
#include "content/wallmelee/WallcourseFigures.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Labels.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "modes/pushbounce/ParticlesOnKartBounceWeapon.h"
#include "modes/wallmelee/AttackedWall.h"
#include "modes/wallmelee/BlastScript.h"
#include "modes/wallmelee/CollectStacks.h"
#include "modes/wallmelee/StacksOneCube.h"
#include "modes/wallmelee/CreateWall.h"
#include "modes/wallmelee/CreateWallLevel.h"
#include "modes/wallmelee/GameWallGroup.h"
#include "modes/wallmelee/ProtectieBlock.h"
#include "modes/wallmelee/ProtectieTrigger.h"
#include "modes/wallmelee/Wall.h"
#include "modes/wallmelee/WinFlatOne.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

// Groups are spawned at the course's ground height; their pieces stand on the ground below that.
constexpr float kFloor = -CreateWallLevel::kGroundHeight;

struct GroupPlan {
  const char* name;
  int rows;
  std::vector<Vec4> colours;
  /// Monsters (x, z) in the group's frame; those with |x| >= 1.5 stand off the fighter's line.
  std::vector<std::pair<float, float>> monsters;
  bool block = false;
  bool gate = false;
  /// Stack piles (x, z, cubes) in the group's frame, off the fighter's start line.
  struct Pile {
    float x, z;
    int cubes;
  };
  std::vector<Pile> piles = {};
};

void addWall(GameObject& group, const GroupPlan& plan) {
  engine::Scene& s = group.scene();
  GameObject* wall = s.createObject("Wall", &group);
  wall->setLayer(kWallCubeLayer);
  wall->transform().setLocalPosition(Vec3(0.f, kFloor, kWallAhead));
  auto* w = wall->addComponent<Wall>();
  w->aiPlayer = friendlyRunnerTemplate(s);
  w->badPlayer = hostileRunnerTemplate(s);
  wall->addComponent<AttackedWall>();
  auto* grid = wall->addComponent<CreateWall>();
  grid->rows = plan.rows;
  grid->columns = kWallColumns;
  grid->cubeSize = kWallCube;
  grid->colours = plan.colours;
  grid->BlastObject = blastTemplate(s);
}

void addMonsters(GameObject& group, const GroupPlan& plan) {
  const engine::Template* monster = monsterTemplate(group.scene());
  for (auto [x, z] : plan.monsters) {
    GameObject* m = group.scene().instantiate(*monster, &group.transform());
    m->transform().setLocalPosition(Vec3(x, kFloor, z));
    m->transform().setLocalRotation(engine::fromEuler(Vec3(0.f, 180.f, 0.f)));  // facing the fighter
  }
}

void addBlock(GameObject& group) {
  GameObject* block = part(group, "ProtectieBlock", Vec3(2.35f, kFloor + 0.6f, kWallAhead - 1.1f), Vec3(1.1f, 1.2f, 0.8f),
                           Vec4(0.3f, 0.75f, 0.85f, 1.f));
  block->addComponent<engine::BoxCollider>(Vec3(1.f));
  block->addComponent<ProtectieBlock>();
  part(*block, "Stripe", Vec3(0.f, 0.25f, -0.51f), Vec3(1.02f, 0.15f, 0.02f), Vec4(1.f, 1.f, 1.f, 1.f));
}

void addGate(GameObject& group) {
  // The gate's two posts stay; the bar between them opens.
  for (float x : {-kCourseHalfWidth - 0.15f, kCourseHalfWidth + 0.15f})
    part(group, "GatePost", Vec3(x, kFloor + 1.f, 1.5f), Vec3(0.3f, 2.f, 0.3f), Vec4(0.35f, 0.35f, 0.4f, 1.f));
  GameObject* bar = part(group, "Gate", Vec3(0.f, kFloor + 0.9f, 1.5f), Vec3(2.f * kCourseHalfWidth, 1.6f, 0.2f),
                         Vec4(0.95f, 0.8f, 0.2f, 1.f));
  bar->addComponent<engine::BoxCollider>(Vec3(1.f));
  for (int i = 0; i < 5; ++i)
    part(*bar, "Stripe", Vec3(-0.4f + 0.2f * static_cast<float>(i), 0.f, -0.6f), Vec3(0.07f, 1.f, 0.2f),
         Vec4(0.15f, 0.15f, 0.15f, 1.f));
  GameObject* trigger = group.scene().createObject("GateTrigger", &group);
  trigger->transform().setLocalPosition(Vec3(0.f, kFloor + 1.f, -0.5f));
  auto* volume = trigger->addComponent<engine::BoxCollider>(Vec3(2.f * kCourseHalfWidth, 2.f, 2.f));
  volume->setIsTrigger(true);
  trigger->addComponent<ProtectieTrigger>()->protectWall = bar;
}

void addPile(GameObject& group, const GroupPlan::Pile& plan) {
  engine::Scene& s = group.scene();
  GameObject* pile = s.createObject("Pile", &group);
  pile->transform().setLocalPosition(Vec3(plan.x, kFloor, plan.z));
  pile->addComponent<CollectStacks>();
  // Two columns of cubes, bright against the course.
  const Vec4 colours[] = {Vec4(0.3f, 0.85f, 1.f, 1.f), Vec4(1.f, 0.85f, 0.25f, 1.f)};
  for (int i = 0; i < plan.cubes; ++i) {
    const int column = i % 2, level = i / 2;
    GameObject* cube = s.createObject("StackCube", pile);
    cube->transform().setLocalPosition(Vec3((static_cast<float>(column) - 0.5f) * kPileCube,
                                            (static_cast<float>(level) + 0.5f) * kPileCube, 0.f));
    cube->transform().setLocalScale(Vec3(kPileCube * 0.94f));
    cube->addComponent<engine::MeshRenderer>(engine::PrimitiveType::Box, colours[(column + level) % 2]);
    cube->addComponent<engine::BoxCollider>(Vec3(1.f))->setIsTrigger(true);
    cube->addComponent<StacksOneCube>();
  }
  // The sparkle of a fresh pile.
  GameObject* sparkle = s.createObject("Sparkle", pile);
  sparkle->transform().setLocalPosition(Vec3(0.f, 0.3f, 0.f));
  auto* p = sparkle->addComponent<engine::ParticleSystem>();
  p->playOnAwake = false;
  p->duration = 0.5f;
  p->rateOverTime = 0.f;
  p->bursts = {{0.f, 10}};
  p->startLifetime = {0.4f, 0.8f};
  p->startSpeed = {1.f, 2.5f};
  p->startSize = {0.06f, 0.14f};
  p->shape = engine::EmitterShape::Sphere;
  p->radius = 0.4f;
  p->randomColors = {Vec4(1.f, 1.f, 0.7f, 1.f), Vec4(0.6f, 0.95f, 1.f, 1.f)};
}

const engine::Template* groupTemplate(engine::Scene& scene, const GroupPlan& plan) {
  if (const engine::Template* t = scene.findTemplate(plan.name)) return t;
  return scene.addTemplate({plan.name, [plan](GameObject& root) {
    root.setName(plan.name);
    root.addComponent<GameWallGroup>();
    addWall(root, plan);
    addMonsters(root, plan);
    if (plan.block) addBlock(root);
    if (plan.gate) addGate(root);
    for (const GroupPlan::Pile& pile : plan.piles) addPile(root, pile);
  }});
}

const engine::Template* flatTemplate(engine::Scene& scene, const char* name, bool top) {
  if (const engine::Template* t = scene.findTemplate(name)) return t;
  return scene.addTemplate({name, [top](GameObject& root) {
    engine::Scene& s = root.scene();
    // The tower's up runs along the course: the flat's local y is world z, its local -z world up. The
    // flat is its own slab (two objects a flat keep the tower's rebuild short); its children are
    // placed in flat units, undoing the slab's scale.
    const Vec3 slab(2.f * kCourseHalfWidth, 1.f, 0.3f);
    root.transform().setLocalScale(slab);
    root.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Box, Vec4(0.8f, 0.8f, 0.85f, 1.f));
    root.addComponent<engine::BoxCollider>(Vec3(1.f))->setMaterial({.staticFriction = 0.3f, .dynamicFriction = 0.3f});
    root.addComponent<WinFlatOne>();
    if (top) {
      // The top flat carries a flag at each side.
      for (float x : {-kCourseHalfWidth + 0.2f, kCourseHalfWidth - 0.2f}) {
        part(root, "FlagPole", Vec3(x, 0.f, -1.2f) / slab, Vec3(0.08f, 0.08f, 2.f) / slab, Vec4(0.9f, 0.9f, 0.9f, 1.f));
        part(root, "Flag", Vec3(x, 0.3f, -1.9f) / slab, Vec3(0.06f, 0.6f, 0.45f) / slab, Vec4(1.f, 0.25f, 0.3f, 1.f));
      }
    }
    // The label on the flat's top, reading along the course.
    GameObject* label = s.createObject("Label", &root);
    label->transform().setLocalPosition(Vec3(-1.6f, 0.f, -0.16f) / slab);
    auto* text = label->addComponent<engine::TextLabel>("X", Vec4(1.f));
    text->billboard = false;
    text->characterSize = 0.55f;
    text->bold = true;
    text->shadowColor = Vec4(0.f, 0.f, 0.f, 0.6f);
    // The bounce effect: sparks that burst round the boss's feet while it is on this flat.
    auto* p = root.addComponent<engine::ParticleSystem>();
    p->playOnAwake = false;
    p->duration = 0.4f;
    p->rateOverTime = 0.f;
    p->bursts = {{0.f, 14}};
    p->startLifetime = {0.4f, 0.7f};
    p->startSpeed = {2.f, 4.f};
    p->startSize = {0.12f, 0.25f};
    p->shape = engine::EmitterShape::Sphere;
    p->radius = 0.6f;
    p->gravityModifier = 0.8f;
    p->randomColors = {Vec4(1.f, 0.85f, 0.2f, 1.f), Vec4(1.f, 0.45f, 0.2f, 1.f), Vec4(1.f, 1.f, 0.6f, 1.f)};
    root.addComponent<ParticlesOnKartBounceWeapon>();
  }});
}

}  // namespace

std::vector<const engine::Template*> wallGroupTemplates(engine::Scene& scene) {
  const Vec4 sand(0.93f, 0.72f, 0.42f, 1.f), brick(0.86f, 0.45f, 0.3f, 1.f), stone(0.7f, 0.7f, 0.75f, 1.f),
      moss(0.5f, 0.72f, 0.45f, 1.f), plum(0.7f, 0.45f, 0.75f, 1.f);
  const GroupPlan plans[] = {
      // Piles lie in the lanes beside the start line, early in the run up to the wall (their cubes
      // take about a second to reach the rod), fewer cubes a wall in the later groups.
      {"LowWall", 2, {sand, brick}, {}, false, false, {{-kPileLane, -12.f, 10}, {kPileLane, -8.f, 8}}},
      {"MonsterWall", 3, {brick, sand}, {{0.f, 2.5f}, {-2.2f, 1.f}, {2.2f, 1.f}}, false, false,
       {{kPileLane, -12.f, 10}, {-kPileLane, -8.f, 6}}},
      {"BlockWall", 4, {stone, sand}, {{0.f, 2.f}}, true, false, {{-kPileLane, -12.f, 9}, {kPileLane, -8.f, 6}}},
      {"GateWall", 5, {moss, sand}, {{0.f, 3.5f}}, false, true, {{-kPileLane, -12.f, 8}, {kPileLane, -8.f, 6}}},
      {"BigWall", kBiggestWallRows, {plum, brick, sand}, {{0.f, 2.5f}, {-2.f, 0.5f}}, false, false,
       {{kPileLane, -12.f, 8}, {-kPileLane, -8.f, 4}}},
  };
  std::vector<const engine::Template*> out;
  for (const GroupPlan& p : plans) out.push_back(groupTemplate(scene, p));
  return out;
}

const engine::Template* blastTemplate(engine::Scene& scene) {
  if (const engine::Template* t = scene.findTemplate("Blast")) return t;
  return scene.addTemplate({"Blast", [](GameObject& root) {
    root.setName("Blast");
    root.transform().setLocalScale(Vec3(0.3f, 0.1f, 1.f));
    // The slab grows to 20 x 20 in its own scale; what shows is a twentieth of that.
    GameObject* glow = part(root, "Glow", Vec3(0.f), Vec3(0.05f), Vec4(1.f, 0.97f, 0.7f, 0.5f));
    if (auto* r = glow->getComponent<engine::MeshRenderer>()) {
      r->material->unlit = true;
    }
    root.addComponent<BlastScript>();
  }});
}

const engine::Template* towerFlatTemplate(engine::Scene& scene) { return flatTemplate(scene, "TowerFlat", false); }
const engine::Template* towerTopFlatTemplate(engine::Scene& scene) { return flatTemplate(scene, "TowerTopFlat", true); }

}  // namespace content
