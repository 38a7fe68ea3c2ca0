// Contact reactions of the obstacle pieces, driven by calling the physics callbacks directly.

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "modes/pushbounce/PlayerBounce.h"
#include "race/CirclePlatformObject.h"
#include "race/CuboidTwo.h"
#include "race/JumpBounce.h"
#include "race/Missile.h"
#include "race/ObstacleBounce.h"
#include "race/PlayerAcard.h"
#include "race/RaceTestFixture.h"

using engine::Vec3;

namespace {

// Checks what each obstacle piece does to a racer, or to itself, when touched. The fixture builds
// one racer with a body, a collider and both bounce components, and the tests hand contacts
// straight to the callbacks, so no objects have to be steered into each other. Flags and positions
// can be read right after a callback, but forces show up in a velocity only after a further frame.
// Pieces that react only in play need f.play() first.
struct ObstacleContactTest : ::testing::Test {
  RaceFixture f;
  engine::GameObject* racerObj = nullptr;
  PlayerAcard* racer = nullptr;
  PlayerBounce* bounce = nullptr;

  void SetUp() override {
    f.s().beginBuild();
    racerObj = f.s().createObject("Player");
    racerObj->setTag("Player");
    auto* body = racerObj->addComponent<engine::Rigidbody>();
    // Without gravity the racer's velocity changes only by what a piece does to it, which lets the
    // missile test compare exact speeds.
    body->setUseGravity(false);
    racerObj->addComponent<engine::SphereCollider>(0.3f);
    bounce = racerObj->addComponent<PlayerBounce>();
    racer = racerObj->addComponent<PlayerAcard>();
    f.s().endBuild();
    f.frame();
  }
  // Fills in just the object and its body. An object without a Rigidbody, such as the rock below,
  // yields a contact with no body, which the callbacks must cope with.
  engine::Collision touch(engine::GameObject* o) {
    engine::Collision c;
    c.gameObject = o;
    c.rigidbody = o->getComponent<engine::Rigidbody>();
    return c;
  }
};

}  // namespace

TEST_F(ObstacleContactTest, BounceObstacleThrowsOnlyAPlayingRacerNotAlreadyThrown) {
  auto* block = f.s().createObject("Bumper")->addComponent<ObstacleBounce>();
  block->onCollisionEnter(touch(racerObj));
  EXPECT_FALSE(racer->ifBounce);  // WaitPlay
  f.play();
  // Set by hand to stand for an earlier throw; while it is up, the block must leave ifBounce alone
  // even in play.
  bounce->BounceFlag = true;  // thrown by a missile already
  block->onCollisionEnter(touch(racerObj));
  EXPECT_FALSE(racer->ifBounce);
  bounce->BounceFlag = false;
  block->onCollisionEnter(touch(racerObj));
  EXPECT_TRUE(racer->ifBounce);
  auto* rock = f.s().createObject("Rock");
  block->onCollisionEnter(touch(rock));  // not a racer: nothing, no crash
}

TEST_F(ObstacleContactTest, JumpPadRestsForAFifthOfASecond) {
  auto* pad = f.s().createObject("Pad")->addComponent<JumpBounce>();
  auto* collider = racerObj->getComponent<engine::Collider>();
  pad->onTriggerEnter(*collider);
  // coolTime is a point on the scene clock, not a length: the time of the touch plus 0.2 s. An
  // unchanged value therefore means the touch was ignored.
  const float first = pad->coolTime;
  EXPECT_NEAR(first, f.s().clock().time() + 0.2f, 1e-5f);
  f.frames(6);  // 0.1 s
  pad->onTriggerEnter(*collider);
  EXPECT_FLOAT_EQ(pad->coolTime, first);
  // 6 + 7 = 13 frames make about 0.217 s, just past the 0.2 s rest, so the next touch counts and
  // sets a later time.
  f.frames(7);
  pad->onTriggerEnter(*collider);
  EXPECT_GT(pad->coolTime, first);
}

TEST_F(ObstacleContactTest, TrapBlockPushesItsBallOnceAndOnlyForThePlayerInPlay) {
  auto* ballObj = f.s().createObject("Ball");
  auto* ball = ballObj->addComponent<engine::Rigidbody>();
  ball->setUseGravity(false);
  // At 1 kg the force reads directly as acceleration: 300 over a 0.02 s step gives a speed of 6,
  // towards negative z.
  ball->setMass(1.f);
  ballObj->addComponent<engine::SphereCollider>(0.4f);
  ballObj->transform().setPosition(Vec3(0.f, 5.f, 10.f));
  auto* trap = f.s().createObject("Trap")->addComponent<CuboidTwo>();
  trap->polyBoll = ball;
  trap->onCollisionStay(touch(racerObj));  // WaitPlay
  EXPECT_FALSE(trap->ifMove);
  f.play();
  auto* other = f.s().createObject("Opponent");
  other->setTag("AiPlayer");
  trap->onCollisionStay(touch(other));
  EXPECT_FALSE(trap->ifMove);
  trap->onCollisionStay(touch(racerObj));
  EXPECT_TRUE(trap->ifMove);
  f.frame(0.02f);
  const float vz = ball->velocity().z;
  EXPECT_NEAR(vz, -300.f * 0.02f, 0.5f);  // a force over one physics step, against the race
  // A second push would bring the speed to about -12; staying near -6 shows that continued contact
  // adds nothing.
  trap->onCollisionStay(touch(racerObj));
  f.frame(0.02f);
  EXPECT_NEAR(ball->velocity().z, vz, 0.5f);
}

TEST_F(ObstacleContactTest, CatchPlatformMovesUnderThePlayerOnce) {
  auto* platform = f.s().createObject("Platform")->addComponent<CirclePlatformObject>();
  racerObj->transform().setPosition(Vec3(0.5f, 3.f, 7.f));
  platform->onCollisionEnter(touch(racerObj));
  const Vec3 at = platform->transform().position();
  // The platform settles 0.2 below the racer's position: 3 - 0.2 = 2.8.
  EXPECT_NEAR(at.y, 2.8f, 1e-5f);
  EXPECT_NEAR(at.z, 7.f, 1e-5f);
  // The racer is moved well away before the second contact, so a platform that followed again
  // would end at z 20 instead of 7.
  racerObj->transform().setPosition(Vec3(0.f, 9.f, 20.f));
  platform->onCollisionEnter(touch(racerObj));
  EXPECT_NEAR(platform->transform().position().z, 7.f, 1e-5f);
}

TEST_F(ObstacleContactTest, MissileExplodesOnlyOnItsTarget) {
  f.play();
  auto* ballObj = f.s().createObject("Missile");
  ballObj->transform().setPosition(Vec3(0.f, 0.f, 30.f));
  ballObj->addComponent<engine::Rigidbody>()->setUseGravity(false);
  auto* shell = ballObj->addComponent<engine::SphereCollider>(0.4f);
  auto* missile = ballObj->addComponent<Missile>();
  auto* decoy = f.s().createObject("Decoy");
  decoy->setTag("AiPlayer");
  auto* decoyCollider = decoy->addComponent<engine::SphereCollider>(0.3f);
  // The target is assigned before the missile's first frame; the decoy differs from it as an
  // object as well as by tag.
  missile->Target = racerObj;
  f.frame();
  missile->onTriggerEnter(*decoyCollider);
  EXPECT_TRUE(missile->enabled());
  missile->onTriggerEnter(*racerObj->getComponent<engine::Collider>());
  EXPECT_FALSE(missile->enabled());
  EXPECT_FALSE(shell->enabled());
  EXPECT_TRUE(bounce->BounceFlag);
  auto* body = racerObj->getComponent<engine::Rigidbody>();
  EXPECT_EQ(body->velocity(), Vec3(0.f, 0.f, -1.f)) << "the direct write acts at once";
  f.frame(0.02f);  // the kick joins at the next physics step
  const Vec3 v = body->velocity();
  // The kick adds 12 up and 10 backwards to the speed written directly: 0 + 12 = 12 in y, and -1 -
  // 10 = -11 in z.
  EXPECT_NEAR(v.y, 12.f, 1e-4f);
  EXPECT_NEAR(v.z, -11.f, 1e-4f);
  // The missile flew with gravity off; the hit turns it on, so the spent ball drops.
  EXPECT_TRUE(ballObj->getComponent<engine::Rigidbody>()->useGravity());
}
