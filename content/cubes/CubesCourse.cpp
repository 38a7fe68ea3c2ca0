// The cube tower course: a long lane between low side walls; barrier walls of stacked red cubes
// across it, each with a lower part to steer to; the checkered finish line with its fireworks. Loose
// cubes in bright colours and black bombs drop in from the top of the screen while the level is played.

#include "content/cubes/CubesCourse.h"

#include <string>

#include "content/common/ShapePart.h"
#include "content/cubes/CubesFigures.h"
#include "core/LevelManager.h"
#include "core/LevelObject.h"
#include "core/LevelShow.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "modes/collectslice/CubeCollectControl.h"
#include "modes/collectslice/CubePlayerAcard.h"
#include "modes/pushbounce/BarrierWall.h"
#include "modes/pushbounce/BaseCube.h"
#include "modes/pushbounce/BounceCube.h"
#include "modes/pushbounce/CubeConnect.h"
#include "modes/pushbounce/PlayerParent.h"
#include "modes/pushbounce/RayCubeWall.h"
#include "modes/wallmelee/WallCube.h"
#include "race/EndLineTrigger.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

constexpr float kBehindStart = 20.f, kPastFinish = 40.f;
constexpr float kGroundHalfWidth = 8.f;
constexpr float kSideWallHeight = 1.2f, kSideWallThick = 1.6f;
const Vec4 kGround(0.56f, 0.8f, 0.45f, 1.f), kLaneStripe(0.62f, 0.85f, 0.5f, 1.f), kSideWall(0.96f, 0.94f, 0.88f, 1.f);
const Vec4 kWallA(0.93f, 0.3f, 0.25f, 1.f), kWallB(0.98f, 0.45f, 0.3f, 1.f), kFrame(0.98f, 0.98f, 1.f, 1.f);
const std::vector<Vec4> kCubeColours = {{1.f, 0.82f, 0.15f, 1.f}, {0.2f, 0.75f, 1.f, 1.f}, {0.35f, 0.9f, 0.4f, 1.f},
                                        {1.f, 0.45f, 0.75f, 1.f}, {0.7f, 0.45f, 1.f, 1.f}, {1.f, 0.6f, 0.2f, 1.f}};

// For things that take part in collisions; a bare part is only drawn.
GameObject* solid(GameObject& parent, const char* name, Vec3 centre, Vec3 size, Vec4 colour) {
  GameObject* o = part(parent, name, centre, size, colour);
  o->addComponent<engine::BoxCollider>(Vec3(1.f));
  return o;
}

// Each stack, even an empty one, adds one entry to view.stacks and one to view.footings, so the
// same index means the same stack in both. The autoplayer pairs them by that index.
void buildWall(GameObject& parent, const CubesWallLayout& w, CubesWallView& view) {
  engine::Scene& s = parent.scene();
  GameObject* root = s.createObject("BarrierWall", &parent);
  root->transform().setPosition(Vec3(0.f, 0.f, w.z));
  auto* wall = root->addComponent<BarrierWall>();
  wall->transparentMaterial = engine::Material::make(Vec4(0.95f, 0.5f, 0.45f, 0.25f), true);
  for (int i = 0; i < kWallStacks; ++i) {
    view.stacks.emplace_back();
    const float x = cubesStackX(i);
    const int height = w.heights[static_cast<size_t>(i)];
    // The footing: a dark plate under a stack, a bright one in a gap (the way through).
    view.footings.emplace_back(part(*root, "Footing", Vec3(x, 0.01f, 0.f), Vec3(kCubeSize, 0.02f, kCubeSize),
                                    height == 0 ? Vec4(1.f, 0.9f, 0.3f, 1.f) : Vec4(0.45f, 0.2f, 0.18f, 1.f)));
    for (int level = 0; level < height; ++level) {
      // Half a cube is added because y is the cube's centre: the lowest cube then rests on the
      // ground.
      const float y = kCubeSize * (static_cast<float>(level) + 0.5f);
      GameObject* cube = solid(*root, "WallCube", Vec3(x, y, 0.f), Vec3(kCubeSize), (i + level) % 2 ? kWallA : kWallB);
      cube->setTag("Wall");
      cube->setLayer(kCubesWallLayer);
      cube->addComponent<WallCube>();
      view.stacks.back().emplace_back(cube);
      // One sensor per cube level, on the wall's face towards the runner, looking back at it.
      GameObject* sensor = s.createObject("Sensor", root);
      // Half a cube towards negative z, the side the runner comes from, since the run goes towards
      // growing z.
      sensor->transform().setLocalPosition(Vec3(x, y, -0.5f * kCubeSize));
      auto* ray = sensor->addComponent<RayCubeWall>();
      // A bit mask of the two layers the sensor may hit. The wall's own cubes are on
      // kCubesWallLayer and therefore do not set it off.
      ray->CollisionLayer = (1u << kCubesPlayerLayer) | (1u << kCubesCubeLayer);
      ray->RayDistance = 1.f;
      ray->HeightOffset = 0.1f;
    }
  }
}

// Stays idle until played, then fires 60 particles at 0, 0.6 and 1.2 seconds, 180 in all.
engine::ParticleSystem* fireworks(GameObject& parent, Vec3 at) {
  GameObject* o = parent.scene().createObject("Fireworks", &parent);
  o->transform().setLocalPosition(at);
  auto* p = o->addComponent<engine::ParticleSystem>();
  p->playOnAwake = false;
  p->duration = 2.f;
  p->rateOverTime = 0.f;
  p->bursts = {{0.f, 60}, {0.6f, 60}, {1.2f, 60}};
  p->startSpeed = {4.f, 7.f};
  p->startLifetime = {0.8f, 1.3f};
  p->startSize = {0.15f, 0.3f};
  p->gravityModifier = 0.4f;
  p->shape = engine::EmitterShape::Sphere;
  p->randomColors = {{1.f, 0.3f, 0.3f, 1.f}, {0.3f, 0.8f, 1.f, 1.f}, {1.f, 0.9f, 0.2f, 1.f}, {0.6f, 1.f, 0.4f, 1.f}};
  return p;
}

// The character must already exist with its Rigidbody, because the trigger line is tied to that
// body.
void buildFinish(GameObject& course, float z, GameObject& character) {
  engine::Scene& s = course.scene();
  GameObject* finish = s.createObject("FinishLine", &course);
  finish->transform().setPosition(Vec3(0.f, 0.f, z));
  for (int i = 0; i < 10; ++i)
    part(*finish, "Check", Vec3(-4.05f + 0.9f * static_cast<float>(i), 0.01f, 0.f), Vec3(0.9f, 0.02f, 1.f),
         i % 2 == 0 ? Vec4(0.12f, 0.12f, 0.14f, 1.f) : Vec4(1.f));
  part(*finish, "PostL", Vec3(-4.4f, 4.f, 0.f), Vec3(0.3f, 8.f, 0.3f), kFrame);
  part(*finish, "PostR", Vec3(4.4f, 4.f, 0.f), Vec3(0.3f, 8.f, 0.3f), kFrame);
  part(*finish, "Banner", Vec3(0.f, 7.8f, 0.f), Vec3(9.f, 0.8f, 0.1f), Vec4(1.f, 0.3f, 0.35f, 1.f));
  for (float x : {-4.f, 4.f}) fireworks(*finish, Vec3(x, 8.f, 1.f));
  // Tall enough for any column: the character's body crosses it wherever it runs.
  auto* box = finish->addComponent<engine::BoxCollider>(Vec3(2.f * kCubesSideWallX, 40.f, 1.f));
  // The box is 40 high, so centring it at 20 stands it on the ground.
  box->setCenter(Vec3(0.f, 20.f, 0.f));
  // A trigger detects the runner without stopping it.
  box->setIsTrigger(true);
  auto* line = finish->addComponent<EndLineTrigger>();
  line->triggerBody = character.getComponent<engine::Rigidbody>();
  // The text must match the name under which setupCubesLayers registers the action.
  line->onTriggerEnterActions = {"cubes.fireworks"};
}

}  // namespace

void setupCubesLayers(engine::Scene& scene) {
  scene.setLayerName(kCubesPlayerLayer, "Player");
  scene.setLayerName(kCubesCubeLayer, "Cube");
  scene.setLayerName(kCubesWallLayer, "Wall");
  // The finish line is looked up by name when the action runs, not remembered, so the action still
  // works after Rebuild has replaced the course.
  scene.setAction("cubes.fireworks", [&scene] {
    if (GameObject* f = scene.find("FinishLine"))
      for (auto* p : f->getComponentsInChildren<engine::ParticleSystem>()) p->play();
  });
}

// Null before the first Rebuild and once the character object is gone, so callers have to check.
CubePlayerAcard* CubesLevel::character() const {
  GameObject* c = view_.character.get();
  return c ? c->getComponent<CubePlayerAcard>() : nullptr;
}

// The order of building matters: the scenery comes first because the character needs its side
// walls, and the finish line comes last because it needs the character's body.
void CubesLevel::Rebuild() {
  engine::Scene& s = scene();
  if (GameObject* old = course_.get()) s.destroy(old);
  if (GameObject* old = scenery_.get()) s.destroy(old);
  // Burst effects are collected by tag, so that none left from the old round stays in the new one.
  for (GameObject* burst : s.findAllWithTag("BombBurst")) s.destroy(burst);
  s.beginBuild();
  const int level = LevelManager::singleston ? LevelManager::singleston->leveNum() : 1;
  // The same level of one run keeps its course over restarts; the scene's seed varies it.
  if (courseSeed_ == 0) courseSeed_ = static_cast<uint64_t>(s.random().range(1, 1 << 30));
  // Mixes the run's seed with the level: seed 5 at level 3 gives 5 x 7919 + 3 = 39598. A seed of 0
  // stands for not yet drawn, which is why the draw above starts at 1.
  engine::Random random(courseSeed_ * 7919u + static_cast<uint64_t>(level));
  layout_ = makeCubesLayout(level, random);
  // Clears the handles into the destroyed course; the wall lists are appended to below and would
  // otherwise keep their old entries.
  view_ = {};
  ++version_;

  // The course's ground, side walls and barrier walls.
  GameObject* scenery = s.createObject("CubesScenery");
  scenery_ = scenery;
  const float length = layout_.finishZ + kBehindStart + kPastFinish;
  // With the finish at 100 the length is 160 and the middle 60, so the ground reaches from -20 to
  // 140.
  const float mid = 0.5f * (layout_.finishZ + kPastFinish - kBehindStart);
  solid(*scenery, "Ground", Vec3(0.f, -0.25f, mid), Vec3(2.f * kGroundHalfWidth, 0.5f, length), kGround)->setTag("Ground");
  for (float x : {-1.6f, 1.6f})
    part(*scenery, "Stripe", Vec3(x * 1.5f, 0.005f, mid), Vec3(0.1f, 0.01f, length), kLaneStripe);
  // Cubes landing on a side wall are gone as on the ground.
  for (float side : {-1.f, 1.f})
    solid(*scenery, side < 0.f ? "LeftWall" : "RightWall", Vec3(side * kCubesSideWallX, 0.5f * kSideWallHeight, mid),
          Vec3(kSideWallThick, kSideWallHeight, length), kSideWall)
        ->setTag("Ground");
  for (const CubesWallLayout& w : layout_.walls) {
    // The entry is added first and filled in place. The reference passed to buildWall is good only
    // until the next emplace_back, which may move the elements.
    view_.walls.emplace_back();
    buildWall(*scenery, w, view_.walls.back());
  }

  // The course object: spawner, the runner's column, the loose cubes, the finish line.
  GameObject* course = s.createObject("CubesCourse");
  course_ = course;
  // The autoplayer looks for falling cubes and bombs by name among the direct children of this
  // object.
  view_.course = course;
  GameObject* holder = s.createObject("Player", course);
  holder->addComponent<PlayerParent>();
  GameObject* first = part(*holder, "ColumnCube", Vec3(0.f, 0.5f * kCubeSize, 0.f), Vec3(kCubeSize), kCubeColours[0]);
  first->setLayer(kCubesCubeLayer);
  first->setTag("Player");
  auto* firstBody = first->addComponent<engine::Rigidbody>();
  firstBody->setUseGravity(false);
  // The first cube neither falls nor reacts to pushes; code has to move it.
  firstBody->setIsKinematic(true);
  first->addComponent<engine::BoxCollider>(Vec3(1.f));
  first->addComponent<BaseCube>()->index = 0;
  GameObject* character = buildCubesCharacter(s, *holder, kCubeSize);
  // Ties the character to the first cube, which is the whole column at the start.
  first->addComponent<CubeConnect>()->ConnectTransform = character;
  view_.character = character;
  auto* acard = character->getComponent<CubePlayerAcard>();
  // Found by the names given to the side walls above, so renaming them there would leave these two
  // empty.
  acard->leftWall = scenery->findChild("LeftWall");
  acard->rightWall = scenery->findChild("RightWall");

  auto* spawner = course->addComponent<LevelObject>();
  spawner->bounceCubeBase = looseCubeTemplate(s);
  spawner->bombCubeBase = bombTemplate(s);
  // One material per colour, made once for each course and handed to the spawner.
  for (const Vec4& c : kCubeColours) spawner->materials.push_back(engine::Material::make(c));
  buildFinish(*course, layout_.finishZ, *character);
  // The old holder went away with the old course, so the collector has to be pointed at the new
  // one after each rebuild.
  if (CubeCollectControl::singleton) CubeCollectControl::singleton->Player = holder;
  s.endBuild();
}

void CubesLevel::Restart() {
  // Comes before Rebuild, which reads the level number to choose the layout.
  if (LevelManager::singleston) LevelManager::singleston->ReStartLevel();
  Rebuild();
}

void CubesLevel::start() {
  // Keeps a course that an earlier Rebuild or Restart has already made.
  if (!course_) Rebuild();
}

void CubesLevel::update() {
  const CubePlayerAcard* c = character();
  // The check on finishZ also covers a layout that has not been made yet and prevents a division
  // by zero.
  if (!c || !LevelShow::singleton || layout_.finishZ <= 0.f) return;
  // Progress is the share of the way to the finish: z 30 of 120 sets the slider to 0.25.
  LevelShow::singleton->SetSliderValue(c->transform().position().z / layout_.finishZ);
}

}  // namespace content
