// The wall course preview. The fighter runs on its own down a course between two rails: five groups
// of walls made of cubes, with monsters, a protective block and a gate among them. Its rod bursts
// the walls, which throw out runners (blue friends, red foes); a monster it knocks away bursts the
// wall behind it. At the end it knocks the boss onto the multiplier tower, whose flats read "X 0",
// "X 1", ... and light up under the boss; when the boss comes to rest the level is won. Tap to
// start; L makes the fighter fall (a loss); Next or Return restarts.

#include "content/wallmelee/WallcourseScene.h"

#include <string>

#include "common/CameraFollowPlayer45Degree.h"
#include "common/JustFollowPlayer.h"
#include "content/common/Environment.h"
#include "content/common/Scaffold.h"
#include "content/common/ShapePart.h"
#include "content/wallmelee/WallcourseAutoPlayer.h"
#include "content/wallmelee/WallcourseFigures.h"
#include "content/wallmelee/RodbeatAutoPlayer.h"
#include "content/wallmelee/RodbeatScene.h"
#include "content/wallmelee/WallcourseTemplates.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "core/LevelShow.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Labels.h"
#include "engine/render/Material.h"
#include "input/TouchLeftRight.h"
#include "modes/wallmelee/BossScript.h"
#include "modes/wallmelee/CreateWallLevel.h"
#include "modes/wallmelee/CreateWinFlatXX.h"
#include "modes/wallmelee/LongWeapon.h"
#include "modes/wallmelee/RodBeatAcard.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

constexpr float kGroundBack = 22.f;   // ground behind the course's start
// The rod fighter starts this far back, so the first group's piles lie a run-up ahead of it.
constexpr float kRodFighterStartZ = -16.f;
constexpr float kRailHeight = 0.6f;
// The follow camera: behind and above the fighter, looking down the course.
constexpr Vec3 kCameraOffset{0.f, 8.f, -8.f};
constexpr float kCameraPitch = 36.f;

/// The progress slider follows the fighter from its start to the boss.
class CourseProgress : public engine::Component {
 public:
  engine::Handle<GameObject> fighter;
  float startZ = 0.f, endZ = kBossZ;
  void update() override {
    if (!LevelShow::singleton || !fighter) return;
    const float z = fighter->transform().position().z;
    LevelShow::singleton->SetSliderValue((z - startZ) / (endZ - startZ));
  }
};

/// The rod's level as a number above the fighter.
class RodLevelShow : public engine::Component {
 public:
  void update() override {
    auto* fighter = gameObject().getComponent<RodBeatAcard>();
    LongWeapon* rod = fighter ? fighter->Rod() : nullptr;
    GameObject* o = gameObject().findChild("RodLevel");
    auto* label = o ? o->getComponent<engine::TextLabel>() : nullptr;
    if (!rod || !label || rod->GetLevelNum() == shown_) return;
    shown_ = rod->GetLevelNum();
    label->text = std::to_string(shown_);
  }

 private:
  int shown_ = -1;
};

/// The preview's fighter: its rod is full (120) at every start, and L makes it fall.
class PreviewFighter : public engine::Component {
 public:
  void update() override {
    GameStatusManager* gsm = GameStatusManager::singleton;
    auto* fighter = gameObject().getComponent<RodBeatAcard>();
    if (!gsm || !fighter) return;
    if (gsm->gameState == GameState::WaitPlay) {
      if (LongWeapon* rod = fighter->Rod()) rod->LevelNum = LongWeapon::kMaxLevel;
    } else if (gsm->IfPlay() && scene().input().keyDown("L")) {
      fighter->SetBoolDie();
    }
  }
};

GameObject* slab(GameObject& parent, const char* name, Vec3 centre, Vec3 size, Vec4 colour) {
  GameObject* o = part(parent, name, centre, size, colour);
  o->addComponent<engine::BoxCollider>(Vec3(1.f));
  return o;
}

}  // namespace

void restartWallcourse(engine::Scene&) {
  if (LevelManager* levels = LevelManager::singleston) {
    levels->ReStartLevel();
    levels->ResetCreateWallLevel();
  }
  if (CreateWinFlatXX::singleston) CreateWinFlatXX::singleston->ResetGame();
}

SceneProbe buildWallcourseScene(engine::Scene& scene, const SceneSettings& settings) {
  return buildWallCourse(scene, settings, false);
}

SceneProbe buildRodbeatScene(engine::Scene& scene, const SceneSettings& settings) {
  return buildWallCourse(scene, settings, true);
}

SceneProbe buildWallCourse(engine::Scene& scene, const SceneSettings& settings, bool steered) {
  scene.beginBuild();
  setUpWallcourseLayers(scene);
  ScaffoldOptions options;
  options.restart = restartWallcourse;
  // Horizontal drags push the rod fighter sideways.
  if (steered) options.controller = [](GameObject& holder) -> InputPub* { return holder.addComponent<TouchLeftRight>(); };
  options.cameraPosition = kCameraOffset + Vec3(0.f, 0.f, steered ? kRodFighterStartZ : 0.f);
  options.cameraEuler = Vec3(kCameraPitch, 0.f, 0.f);
  options.lightEuler = Vec3(50.f, -35.f, 0.f);
  Scaffold spine = buildScaffold(scene, settings, options);
  // The world round the play: sky, distance and scenery (drawn only; the rules never see it).
  addEnvironment(scene, settings, palettes::sunsetSea());
  spine.camera->backgroundColor = Vec4(0.56f, 0.8f, 0.96f, 1.f);

  // The course builder at the origin, and below it the groups' parent, the fighter, the boss and the tower.
  GameObject* root = scene.createObject("CreateWallLevel");

  // The ground and rails, from behind the start to the tower.
  GameObject* course = scene.createObject("Course");
  const float length = kTowerStartZ - 0.5f + kGroundBack;
  GameObject* ground = slab(*course, "Ground", Vec3(0.f, -0.5f, -kGroundBack + 0.5f * length),
                            Vec3(2.f * kCourseHalfWidth + 1.2f, 1.f, length), Vec4(0.47f, 0.75f, 0.42f, 1.f));
  ground->setTag("Ground");
  for (float x : {-kCourseHalfWidth - 0.3f, kCourseHalfWidth + 0.3f})
    slab(*course, "Rail", Vec3(x, 0.5f * kRailHeight, -kGroundBack + 0.5f * length), Vec3(0.4f, kRailHeight, length),
         Vec4(0.95f, 0.95f, 0.97f, 1.f));
  // Stripes across the lane every few units, so the run reads as speed.
  for (float z = 4.f; z < kTowerStartZ - 2.f; z += 8.f)
    part(*course, "Stripe", Vec3(0.f, 0.005f, z), Vec3(2.f * kCourseHalfWidth, 0.01f, 0.6f), Vec4(0.53f, 0.8f, 0.47f, 1.f));

  GameObject* fighter =
      scene.instantiate(steered ? *rodFighterTemplate(scene) : *wallFighterTemplate(scene),
                        Vec3(0.f, 0.f, steered ? kRodFighterStartZ : 0.f), engine::kIdentity, &root->transform());
  fighter->addComponent<RodLevelShow>();
  if (!steered) fighter->addComponent<PreviewFighter>();
  if (auto* steer = dynamic_cast<TouchLeftRight*>(spine.controller)) steer->Player = fighter;
  // The boss stands on a base that faces the fighter: the fighter's forward knock sends it back.
  GameObject* bossBase = scene.createObject("BossBase", root);
  bossBase->transform().setPositionAndRotation(Vec3(0.f, 0.f, kBossZ), engine::fromEuler(Vec3(0.f, 180.f, 0.f)));
  scene.instantiate(*bossTemplate(scene), Vec3(0.f, 0.f, kBossZ), engine::fromEuler(Vec3(0.f, 180.f, 0.f)),
                    &bossBase->transform());
  GameObject* groups = scene.createObject("Groups", root);  // after the fighter: its reset finds it first

  // The tower lies along the course behind the boss: its up is the course's forward.
  GameObject* towerObject = scene.createObject("Tower", root);
  towerObject->transform().setPositionAndRotation(Vec3(0.f, -0.15f, kTowerStartZ + 0.5f),
                                                  engine::fromEuler(Vec3(90.f, 0.f, 0.f)));
  auto* tower = towerObject->addComponent<CreateWinFlatXX>();
  tower->flatTemplate = towerFlatTemplate(scene);
  tower->topFlatTemplate = towerTopFlatTemplate(scene);
  for (Vec4 c : {Vec4(0.95f, 0.45f, 0.4f, 1.f), Vec4(0.98f, 0.75f, 0.3f, 1.f), Vec4(0.45f, 0.75f, 0.95f, 1.f),
                 Vec4(0.6f, 0.85f, 0.45f, 1.f), Vec4(0.8f, 0.55f, 0.9f, 1.f)})
    tower->materials.push_back(engine::Material::make(c));

  auto* builder = root->addComponent<CreateWallLevel>();
  builder->obstaclesGroup = wallGroupTemplates(scene);
  builder->GroupParent = groups;

  if (steered) {
    // Above and behind the fighter, backing off as the rod grows; the boss during the win.
    auto* follow = spine.camera->gameObject().addComponent<CameraFollowPlayer45Degree>();
    follow->player = fighter;
    follow->boss = scene.find("Boss");
    follow->x = kCameraOffset.x;
    follow->y = 0.5f * kCameraOffset.y;
    follow->z = kCameraOffset.z;
  } else {
    auto* follow = spine.camera->gameObject().addComponent<JustFollowPlayer>();
    follow->player = fighter;
    follow->boss = scene.find("Boss");
    follow->x = kCameraOffset.x;
    follow->y = kCameraOffset.y;
    follow->z = kCameraOffset.z;
  }

  auto* progress = spine.managers->addComponent<CourseProgress>();
  progress->fighter = fighter;
  progress->startZ = fighter->transform().position().z;

  if (settings.autoplay && steered) {
    auto* bot = scene.createObject("RodbeatAutoPlayer")->addComponent<RodbeatAutoPlayer>();
    bot->fighter = fighter;
  } else if (settings.autoplay) {
    scene.createObject("WallcourseAutoPlayer")->addComponent<WallcourseAutoPlayer>();
  }
  scene.endBuild();
  return spine.probe();
}

}  // namespace content
