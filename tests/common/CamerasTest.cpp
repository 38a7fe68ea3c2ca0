/*
 * Places cameras in a small scene with a target and a boss, runs frames and compares the camera
 * positions with hand-worked goals. Game state decides what a camera does, so the tests set it
 * directly and then step the scene. A large smooth value removes the gradual approach, which lets
 * one frame reach the goal and makes the positions exact.
 */
#include <gtest/gtest.h>

#include "common/CameraFollowPlayer45Degree.h"
#include "common/CameraManager.h"
#include "common/JustFollowPlayer.h"
#include "common/QuilloFollwoPlayer.h"
#include "common/WinCamera.h"
#include "core/SpineFixture.h"
#include "input/TapMyInput.h"
#include "modes/wallmelee/LongWeapon.h"
#include "modes/worm/BodySeg2.h"
#include "modes/worm/SnakeHeadSegment.h"
#include "race/FlatObject.h"

namespace {

struct CameraScene {
  SpineFixture f;
  engine::GameObject* target = nullptr;
  engine::GameObject* boss = nullptr;
  CameraScene() {
    f.build<TapMyInput>();
    target = f.scene->createObject("Target");
    target->transform().setPosition(engine::Vec3(1.f, 2.f, 3.f));
    boss = f.scene->createObject("Boss");
    boss->transform().setPosition(engine::Vec3(0.f, 0.f, 40.f));
  }
  // The default pose is the starting point the expected positions below are worked out from. It is
  // set before the component is added, so a camera that records its own starting pose finds it.
  template <class C>
  C* camera(engine::Vec3 at = engine::Vec3(0.f, 5.f, -20.f), engine::Vec3 euler = engine::Vec3(30.f, 0.f, 0.f)) {
    engine::GameObject* o = f.scene->createObject("Cam");
    o->transform().setPositionAndRotation(at, engine::fromEuler(euler));
    return o->addComponent<C>();
  }
  void play() { f.gsm->gameState = GameState::Play; }
};

void expectNear(engine::Vec3 a, engine::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(Cameras, AFrameTimesSmoothOfOneOrMoreJumpsStraightToTheGoal) {
  struct Case {
    float smooth;
    float share;  // of the way covered in one 1/50 s frame
  };
  // The share is smooth times 0.02, held to at most 1: 200 gives 4 and so 1, while 25 gives 0.5.
  // With 0.5 the plain camera goes from (0, 5, -20) halfway to (6, 12, 8) and stands at (3, 8.5,
  // -6).
  for (const Case& c : {Case{50.f, 1.f}, Case{200.f, 1.f}, Case{25.f, 0.5f}, Case{0.f, 0.f}}) {
    SCOPED_TRACE(c.smooth);
    CameraScene s;
    s.play();
    auto* plain = s.camera<JustFollowPlayer>();
    auto* high = s.camera<CameraFollowPlayer45Degree>();
    plain->player = s.target;
    high->player = s.target;
    plain->smooth = high->smooth = c.smooth;
    const engine::Vec3 start(0.f, 5.f, -20.f);
    s.f.frame(0.02f);
    // JustFollowPlayer keeps the offsets once; CameraFollowPlayer45Degree counts the height twice.
    expectNear(plain->transform().position(), start + (engine::Vec3(6.f, 12.f, 8.f) - start) * c.share);
    expectNear(high->transform().position(), start + (engine::Vec3(6.f, 22.f, 8.f) - start) * c.share);
  }
}

TEST(Cameras, TheHighFollowerBacksOffTwoUnitsPerHundredRodLevels) {
  CameraScene s;
  s.play();
  auto* bare = s.camera<CameraFollowPlayer45Degree>();
  bare->player = s.target;
  bare->smooth = 100.f;
  engine::GameObject* fighter = s.f.scene->createObject("Fighter");
  // Fighter and target share a position, so the rod is the only cause of a difference between the
  // two cameras.
  fighter->transform().setPosition(s.target->transform().position());
  engine::GameObject* rod = s.f.scene->createObject("Rod", fighter);
  rod->addComponent<LongWeapon>()->LevelNum = 120;
  auto* rodCam = s.camera<CameraFollowPlayer45Degree>();
  rodCam->player = fighter;
  rodCam->smooth = 100.f;
  s.f.frame(0.02f);
  // 120 levels give 120 / 100 * 2 = 2.4 units along z; whole-number division would give 2.
  EXPECT_NEAR(bare->transform().position().z - rodCam->transform().position().z, 2.4f, 1e-4f);
  EXPECT_NEAR(bare->transform().position().x, rodCam->transform().position().x, 1e-5f);
}

TEST(Cameras, ThePlainFollowerFollowsTheBossInWinAndSnapsBackWhileWaiting) {
  CameraScene s;
  auto* cam = s.camera<JustFollowPlayer>();
  cam->player = s.target;
  cam->boss = s.boss;
  cam->smooth = 1000.f;
  const engine::Quat rot = cam->transform().rotation();
  EXPECT_EQ(JustFollowPlayer::singleton, cam);
  s.f.gsm->gameState = GameState::Win;
  s.f.frame();
  // The boss at z 40 gets the same offset of (5, 10, 5) as the player and a further 10 units back,
  // so z is 35.
  expectNear(cam->transform().position(), engine::Vec3(5.f, 10.f, 40.f + 5.f - 10.f));
  s.f.gsm->gameState = GameState::Lost;
  s.f.frame();
  expectNear(cam->transform().position(), engine::Vec3(6.f, 12.f, 8.f));
  EXPECT_EQ(cam->transform().rotation(), rot);
  s.f.gsm->gameState = GameState::WaitPlay;
  s.f.frame();
  // Waiting puts the camera back where it was created, whatever it followed before.
  expectNear(cam->transform().position(), engine::Vec3(0.f, 5.f, -20.f));
  auto* push = s.camera<QuilloFollwoPlayer>();
  s.f.frame();
  EXPECT_EQ(QuilloFollwoPlayer::singleton, push);
}

TEST(Cameras, TheHighFollowerTurnsBackToItsOwnRotationAndCirclesThePlayerOnceThrough) {
  CameraScene s;
  s.play();
  auto* cam = s.camera<CameraFollowPlayer45Degree>();
  cam->player = s.target;
  const engine::Quat ori = cam->transform().rotation();
  cam->transform().setRotation(engine::kIdentity);
  s.f.frames(200);
  const engine::Quat now = cam->transform().rotation();
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_GT(std::abs(glm::dot(now, ori)), 0.9999f);
  s.f.gsm->gameState = GameState::WinPass;
  cam->rotateSpeed = 1000.f;
  s.f.frame();
  const engine::Vec3 p = s.target->transform().position();
  expectNear(cam->transform().position(), p + engine::Vec3(5.f, 1.f, 0.f));  // angle 0
  // The angle is used first and advanced afterwards: this frame used 0 and left 1, so the next 90
  // frames use 1 to 90.
  EXPECT_EQ(cam->degreeOfRotate, 1);
  s.f.frames(90);  // one degree per frame
  expectNear(cam->transform().position(), p + engine::Vec3(0.f, 1.f, 5.f));  // 90 degrees
}

TEST(Cameras, TheWinCameraFollowsAFlyingHeadAndLeavesTheDanceToTheLastFlat) {
  CameraScene s;
  s.f.gsm->gameState = GameState::Win;
  engine::GameObject* base = s.f.scene->createObject("WormBase");
  engine::GameObject* head = s.f.scene->createObject("Head", base);
  head->addComponent<SnakeHeadSegment>();
  auto* seg = head->addComponent<BodySeg2>();
  engine::GameObject* flatObj = s.f.scene->createObject("Flat");
  auto* flat = flatObj->addComponent<FlatObject>();
  flatObj->transform().setPosition(engine::Vec3(0.f, 9.f, 60.f));
  auto* cam = s.camera<WinCamera>();
  cam->WormBase = base;
  cam->smooth = 1000.f;
  s.f.frame();
  EXPECT_EQ(cam->targetTransform.get(), nullptr);  // the head has no flight target yet
  seg->targetFlat = flat;
  seg->ifFlyToFlat = true;
  // The head ends at (0, 7.6, 38), still short of the flat at z 60, so reaching the flat is not
  // what ends the flight view below.
  for (int i = 0; i < 20; ++i) {
    head->transform().setPosition(engine::Vec3(0.f, 0.4f * i, 2.f * i));
    s.f.frame();
    EXPECT_EQ(cam->targetTransform.get(), head);
    expectNear(cam->transform().position(), head->transform().position() + engine::Vec3(5.f, 20.f, 5.f));
  }
  // The dance has to wait while the head is still in flight.
  EXPECT_EQ(s.f.state(), GameState::Win);
  // With the head gone, the camera settles on the flat it flew to and the dance begins.
  s.f.scene->destroyNow(head);
  s.f.frame();
  EXPECT_EQ(cam->targetTransform.get(), flatObj);
  EXPECT_EQ(s.f.state(), GameState::WinDance);
}

TEST(Cameras, TheManagerSwitchesBetweenTheFollowerAndTheWinCamera) {
  CameraScene s;
  engine::GameObject* rig = s.f.scene->createObject("Rig");
  engine::GameObject* a = s.f.scene->createObject("Follow", rig);
  a->addComponent<CameraFollowPlayer45Degree>();
  engine::GameObject* b = s.f.scene->createObject("Win", rig);
  b->addComponent<WinCamera>();
  b->setActive(false);
  auto* manager = rig->addComponent<CameraManager>();
  s.f.frame();
  // The manager was given no reference to either camera, so these switches also show that it finds
  // them, the inactive one included.
  manager->SetWinCamera();
  EXPECT_TRUE(b->activeSelf());
  EXPECT_FALSE(a->activeSelf());
  manager->SetNormalCamera();
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
}
