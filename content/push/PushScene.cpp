// The push course, seen from the side so that it runs across the screen: tap to start, and the
// character runs on by itself from floor to floor. Draw a rising stroke before each gap and it climbs
// the steps and jumps across; spring pads jump the long gaps. Apples (+0.2) and books (+0.3) make it
// grow, traps and the walls it bursts through (-0.2 each) make it shrink; run out of size or fall and
// the run is lost, reach the centre cube (or run out of size on the checkered win floor) and it is
// won. The progress slider follows the character to the centre cube.

#include "content/push/PushScene.h"

#include <algorithm>
#include <chrono>

#include "common/QuilloFollwoPlayer.h"
#include "content/common/Environment.h"
#include "content/common/Scaffold.h"
#include "content/common/ShapePart.h"
#include "content/push/PushAutoPlayer.h"
#include "content/push/PushCourse.h"
#include "content/push/PushFigures.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "core/LevelShow.h"
#include "drawing/MouseDraw.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "input/QuilloInput.h"
#include "modes/pushbounce/PlayerLevel.h"
#include "modes/pushbounce/QuilloPushAcard.h"
#include "race/ThirdPersonUserControl.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

// The side view: looking along -x, so that screen right is +z and screen up is up.
constexpr float kViewPitch = 14.f;
constexpr float kViewYaw = -80.f;
constexpr float kViewDistance = 17.f;
/// The point watched, from the character's feet: ahead and above, so the character runs in the left
/// part of the screen with the next gap in view.
const Vec3 kViewLook{0.f, 1.4f, 3.2f};

Vec3 viewOffset() {
  return kViewLook - engine::fromEuler(Vec3(kViewPitch, kViewYaw, 0.f)) * engine::kForward * kViewDistance;
}

/// Fills the progress slider with the character's way from the start to the centre cube.
class PushProgress : public engine::Component {
 public:
  engine::Handle<GameObject> character;
  engine::Handle<PushCourse> course;
  void update() override {
    GameObject* c = character.get();
    PushCourse* k = course.get();
    if (!c || !k || !LevelShow::singleton) return;
    const float span = std::max(1.f, k->plan().centreZ - kPushStartZ);
    LevelShow::singleton->SetSliderValue(std::clamp((c->transform().position().z - kPushStartZ) / span, 0.f, 1.f));
  }
};

/// Keeps the character on its lane: tumbling wall cubes push it sideways, and the course has no rails.
/// Each physics step the sideways speed is set to lead it back to the lane's middle.
class LaneKeeper : public engine::Component {
 public:
  /// Sideways speed per unit of distance from the middle, per second.
  static constexpr float kPull = 3.f;
  void fixedUpdate() override {
    auto* body = gameObject().getComponent<engine::Rigidbody>();
    if (!body) return;
    engine::Vec3 v = body->velocity();
    v.x = -kPull * transform().position().x;
    body->setVelocity(v);
  }
};

/// Hands the autoplayer what the course shows after every build.
void feedBot(engine::Scene& scene, const PushCourse& course) {
  if (auto* bot = scene.findObjectOfType<PushAutoPlayer>()) {
    bot->floorTops = course.floorTops;
    bot->pads = course.pads;
  }
}

void placeAtStart(GameObject& character, const PushCourse& course) {
  character.transform().setPositionAndRotation(course.startPosition(), engine::kIdentity);
  if (auto* body = character.getComponent<engine::Rigidbody>()) {
    body->setVelocity(Vec3(0.f));
    body->setAngularVelocity(Vec3(0.f));
  }
  if (auto* ani = character.getComponent<engine::Animator>()) {
    ani->setBool("IfWin", false);
    ani->setBool("TouchJump", false);
    ani->play("HumanoidIdle");
  }
}

}  // namespace

void restartPush(engine::Scene& scene) {
  if (LevelManager::singleston) LevelManager::singleston->ReStartLevel();
  PushCourse* course = scene.findObjectOfType<PushCourse>();
  if (course) {
    course->Build(LevelManager::singleston ? LevelManager::singleston->leveNum() : 1);
    feedBot(scene, *course);
  }
  for (QuilloPushAcard* character : scene.findObjectsOfType<QuilloPushAcard>()) {
    if (course) placeAtStart(character->gameObject(), *course);
    if (character->playerLevel) character->playerLevel->ResetLevel();
  }
}

SceneProbe buildPushScene(engine::Scene& scene, const SceneSettings& settings) {
  scene.beginBuild();
  namePushLayers(scene);
  ScaffoldOptions options;
  options.controller = [](GameObject& holder) -> InputPub* { return holder.addComponent<QuilloInput>(); };
  options.restart = restartPush;
  options.cameraPosition = Vec3(0.f, 0.f, kPushStartZ) + viewOffset();
  options.cameraEuler = Vec3(kViewPitch, kViewYaw, 0.f);
  options.lightEuler = Vec3(50.f, -120.f, 0.f);
  Scaffold spine = buildScaffold(scene, settings, options);
  // The world round the play: sky, distance and scenery (drawn only; the rules never see it).
  addEnvironment(scene, settings, palettes::morningSea());
  spine.camera->backgroundColor = Vec4(0.6f, 0.82f, 0.97f, 1.f);
  auto* follow = spine.camera->gameObject().addComponent<QuilloFollwoPlayer>();
  const Vec3 offset = viewOffset();
  follow->x = offset.x;
  follow->y = offset.y;
  follow->z = offset.z;

  // The course, with the stroke capture among its children (the floors move its start).
  GameObject* courseRoot = scene.createObject("Course");
  auto* course = courseRoot->addComponent<PushCourse>();
  const PushStepTemplates steps = pushStepTemplates(scene);
  auto* draw = scene.createObject("MouseDraw", courseRoot)->addComponent<MouseDraw>();
  draw->PrintTemplate = steps.step;
  draw->LastPrintTemplate = steps.endStep;
  course->draw = draw;

  GameObject* character = scene.instantiate(*pushCharacterTemplate(scene), Vec3(0.f, 0.f, kPushStartZ), engine::kIdentity);
  character->addComponent<LaneKeeper>();
  course->character = character->getComponent<engine::Rigidbody>();
  course->Build(spine.levels->leveNum());
  character->transform().setPosition(course->startPosition());
  // The spring pads' binding: the long jump, with the ground rays blinded for a moment (as after a
  // step jump) so that the floor the pad stands on does not catch the character at once.
  scene.setAction("ForceLongJump", [&scene] {
    for (QuilloPushAcard* c : scene.findObjectsOfType<QuilloPushAcard>()) {
      c->ForceLongJump();
      if (auto* control = c->gameObject().getComponent<ThirdPersonUserControl>()) control->AddFoceAdjustCheckDistane();
    }
  });

  // Far scenery: a sea below the course and a few hills beyond it.
  GameObject* scenery = scene.createObject("Scenery");
  GameObject* sea = part(*scenery, "Sea", Vec3(-40.f, -9.f, 80.f), Vec3(160.f, 0.2f, 400.f), Vec4(0.3f, 0.58f, 0.82f, 1.f));
  sea->getComponent<engine::Renderer>()->receiveShadows = false;
  const Vec4 hillColours[] = {{0.55f, 0.78f, 0.5f, 1.f}, {0.62f, 0.84f, 0.55f, 1.f}, {0.5f, 0.72f, 0.52f, 1.f}};
  for (int i = 0; i < 14; ++i) {
    const float h = 4.f + 2.f * static_cast<float>((i * 7) % 4);
    part(*scenery, "Hill", Vec3(-55.f - 6.f * static_cast<float>(i % 3), -9.f, -30.f + 16.f * static_cast<float>(i)),
         Vec3(30.f, 2.f * h, 24.f), hillColours[i % 3], engine::PrimitiveType::Sphere);
  }

  auto* progress = spine.managers->addComponent<PushProgress>();
  progress->character = character;
  progress->course = course;

  if (settings.autoplay) {
    auto* bot = scene.createObject("PushAutoPlayer")->addComponent<PushAutoPlayer>();
    bot->character = character;
    feedBot(scene, *course);
  }
  scene.endBuild();
  return spine.probe();
}

PushReport runPush(engine::Scene& scene, float maxSeconds) {
  PushReport r;
  static_cast<LevelRun&>(r) = runToEnd(scene, maxSeconds);
  if (auto* level = scene.findObjectOfType<PlayerLevel>()) r.sizeAtEnd = level->LevelNum();
  return r;
}

}  // namespace content
