// Obstacle pieces: shuttle bounds, the rolling ball and its missile, the exit pipe and the turtle.

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "race/ExitPipe.h"
#include "race/LevelThree.h"
#include "race/LevleTurnAround.h"
#include "race/LeftRightObstacles.h"
#include "race/Missile.h"
#include "race/MoveObstacles.h"
#include "race/PlayerAcard.h"
#include "race/PlayerOrder.h"
#include "race/RaceTestFixture.h"
#include "race/RollerBallTick.h"
#include "race/TurtleMove.h"
#include "race/UpAndDown.h"

using engine::Vec3;

namespace {
// Comes to 0.018 units per frame. The expected positions in the shuttle tests are built from it,
// so it must match the width and frame length the fixture uses.
constexpr float kStep = 1080.f * 0.001f / 60.f;  // one shuttle step on the default screen
}

TEST(Shuttle, StepFollowsTheScreenWidth) {
  RaceFixture f;
  f.play();
  // Twice the 1080 in kStep, so the first frame has to move the block 0.036. The top bound stays
  // at 1, because the distance does not scale with the screen.
  f.s().input().setScreenSize({2160.f, 3840.f});
  auto* o = f.s().createObject("Block");
  auto* m = o->addComponent<MoveObstacles>();
  f.frame();
  EXPECT_NEAR(o->transform().position().y, 2.f * kStep, 1e-6f);
  EXPECT_NEAR(m->topPosition, 1.f, 1e-6f);
}

// The two bounds behave differently. Standing exactly on the low bound turns the shuttle, so -1
// becomes -0.982, while standing on the top bound lets it go on to 1.018. Only from past the top,
// at 1.01, does it turn back, to 0.992.
TEST(Shuttle, LowBoundTurnsTopBoundOnlyWhenPassed) {
  struct Case {
    const char* what;
    float at;        // where the shuttle is put
    float stepSign;  // its step before the frame
    float expected;  // where it is after the frame
  };
  // Sideways shuttle around x = 0 with distance 1: bounds -1 and 1.
  for (const Case& c : {Case{"at low", -1.f, -1.f, -1.f + kStep}, Case{"at top", 1.f, 1.f, 1.f + kStep},
                        Case{"past top", 1.01f, 1.f, 1.01f - kStep}, Case{"inside", 0.5f, -1.f, 0.5f - kStep}}) {
    RaceFixture f;
    f.play();
    auto* o = f.s().createObject("Block");
    auto* lr = o->addComponent<LeftRightObstacles>();
    // The first frame fixes the bounds around x = 0. Moving the block before it would centre the
    // bounds on the test position instead.
    f.frame();
    o->transform().setPosition(Vec3(c.at, 0.f, 0.f));
    lr->addNum = c.stepSign * kStep;
    f.frame();
    EXPECT_NEAR(o->transform().position().x, c.expected, 1e-6f) << c.what;
  }
  // Up shuttle from y = 0 to 1.
  for (const Case& c : {Case{"at low", 0.f, -1.f, kStep}, Case{"at top", 1.f, 1.f, 1.f + kStep}}) {
    RaceFixture f;
    f.play();
    auto* o = f.s().createObject("Block");
    auto* m = o->addComponent<MoveObstacles>();
    f.frame();
    // For this shuttle the low bound is the start height itself, so at 0 with a downward step it
    // turns at once and rises to 0.018.
    o->transform().setPosition(Vec3(0.f, c.at, 0.f));
    m->addNum = c.stepSign * kStep;
    f.frame();
    EXPECT_NEAR(o->transform().position().y, c.expected, 1e-6f) << c.what;
  }
}

TEST(Shuttle, NegativeDistanceStartsLeftAndStillInPlayOnly) {
  RaceFixture f;
  auto* o = f.s().createObject("Block");
  o->transform().setPosition(Vec3(2.f, 0.f, 0.f));
  auto* lr = o->addComponent<LeftRightObstacles>();
  // The sign only picks the first direction. The bounds still come out in order, 2 - 0.5 = 1.5 and
  // 2 + 0.5 = 2.5, and the first move in play goes left to 1.982.
  lr->moveDistance = -0.5f;
  f.frames(3);
  EXPECT_FLOAT_EQ(lr->lowPosition, 1.5f);
  EXPECT_FLOAT_EQ(lr->topPosition, 2.5f);
  EXPECT_FLOAT_EQ(o->transform().position().x, 2.f);  // WaitPlay: standing
  f.play();
  f.frame();
  EXPECT_NEAR(o->transform().position().x, 2.f - kStep, 1e-6f);
}

TEST(Shuttle, UpAndDownStartsAtARandomHeightInItsRange) {
  RaceFixture f;
  auto* o = f.s().createObject("Lift");
  auto* cute = f.s().createObject("Cute");
  auto* u = o->addComponent<UpAndDown>();
  // The random height goes to the component's own object and the shuttle step to cute. So the lift
  // can be checked only by range, while cute must stand at 0.018.
  u->cute = cute;
  u->distance = 2.f;
  f.frame();
  EXPECT_GE(o->transform().position().y, 0.f);
  EXPECT_LE(o->transform().position().y, 2.f);
  EXPECT_NEAR(cute->transform().position().y, kStep, 1e-6f);  // moves in every state
}

TEST(ExitPipeScale, ShrinksWithTheLevelDownToItsMinimum) {
  // The rows fit 0.16 - 0.01 x level with a floor of 0.08: level 5 gives 0.11, level 8 just
  // reaches the floor, and level 20 would be negative without it.
  const std::pair<int, float> rows[] = {{1, 0.15f}, {5, 0.11f}, {8, 0.08f}, {20, 0.08f}};
  for (auto [level, scale] : rows) {
    RaceFixture f(level);
    auto* pipe = f.s().createObject("Pipe");
    pipe->transform().setLocalScale(Vec3(1.f, 3.f, 1.f));
    pipe->addComponent<ExitPipe>();
    f.frame();
    EXPECT_NEAR(pipe->transform().localScale().x, scale, 1e-6f) << "level " << level;
    EXPECT_NEAR(pipe->transform().localScale().z, scale, 1e-6f) << "level " << level;
    EXPECT_FLOAT_EQ(pipe->transform().localScale().y, 3.f);
  }
}

namespace {

struct BallTest : ::testing::Test {
  RaceFixture f;
  PlayerAcard* leader = nullptr;
  PlayerAcard* trailing = nullptr;
  engine::GameObject* ball = nullptr;

  void SetUp() override {
    engine::Scene& s = f.s();
    s.createObject("Order")->addComponent<PlayerOrder>();
    leader = racer("Lead", "AiPlayer");
    trailing = racer("Trail", "Player");
    ball = s.createObject("Ball");
    ball->transform().setPosition(Vec3(0.f, 0.5f, 5.f));
    auto* body = ball->addComponent<engine::Rigidbody>();
    body->setUseGravity(false);
    ball->addComponent<engine::SphereCollider>(0.4f);
    ball->addComponent<Missile>();
    ball->addComponent<RollerBallTick>();
    // The racers take their start places in this frame, so positions set before it would be lost.
    // The next frame ranks them by the new positions, and play starts only after that.
    f.frame();
    leader->transform().setPosition(Vec3(0.f, 0.f, 3.f));
    trailing->transform().setPosition(Vec3(0.f, 0.f, 1.f));
    f.frame();
    f.play();
  }
  PlayerAcard* racer(const char* name, const char* tag) {
    auto* o = f.s().createObject(name);
    o->setTag(tag);
    return o->addComponent<PlayerAcard>();
  }
  Missile* missile() { return ball->getComponent<Missile>(); }
};

}  // namespace

TEST_F(BallTest, LeaderOnlyKicksTheBall) {
  // Ranks count from 0 at the front. The check makes sure the touch below comes from the leader
  // and not from a racer without a rank.
  ASSERT_EQ(leader->playerOrder, 0);
  ball->getComponent<RollerBallTick>()->Touch(leader->gameObject());
  EXPECT_FALSE(missile()->Target);
}

TEST_F(BallTest, TrailingRacerAimsItAtTheLeader) {
  ball->getComponent<RollerBallTick>()->Touch(trailing->gameObject());
  EXPECT_EQ(missile()->Target.get(), &leader->gameObject());
  // A ball with a target ignores racers from then on.
  ball->getComponent<RollerBallTick>()->Touch(leader->gameObject());
  EXPECT_EQ(missile()->Target.get(), &leader->gameObject());
}

TEST_F(BallTest, NothingOutsidePlay) {
  f.gsm->gameState = GameState::WaitPlay;
  ball->getComponent<RollerBallTick>()->Touch(trailing->gameObject());
  EXPECT_FALSE(missile()->Target);
}

TEST_F(BallTest, MissileFliesAtItsTargetAndVanishesAfterEighteenSeconds) {
  // A target far away, so the missile never reaches it.
  auto* far = f.s().createObject("Far");
  far->transform().setPosition(Vec3(0.f, 0.5f, 1e6f));
  missile()->Target = far;
  // The handle turns false once the ball is destroyed, while the raw ball pointer would dangle, so
  // the removal is checked through the handle.
  engine::Handle<engine::GameObject> h(ball);
  const float z0 = ball->transform().position().z;
  for (int i = 0; i < 70; ++i) f.frame(0.25f);  // 17.5 s
  ASSERT_TRUE(h);
  EXPECT_GT(ball->transform().position().z, z0 + 100.f);
  // Speed may pass the maximum by one frame's gain, here 12.8 x 0.25 = 3.2.
  EXPECT_LE(missile()->CurrentVelocity, missile()->MaximumVelocity + 12.8f * 0.25f);
  for (int i = 0; i < 4; ++i) f.frame(0.25f);  // 18.5 s
  EXPECT_FALSE(h);
}

TEST_F(BallTest, FallenBallIsRemoved) {
  // No target is set, so the missile's flight time plays no part and the height alone has to
  // remove the ball.
  engine::Handle<engine::GameObject> h(ball);
  ball->transform().setPosition(Vec3(0.f, -50.5f, 0.f));
  f.frame();
  EXPECT_FALSE(h);
}

TEST(Turtle, TurnsAtMostOncePerGateAndBackAgain) {
  RaceFixture f;
  auto* turtle = f.s().createObject("Turtle");
  auto* move = turtle->addComponent<TurtleMove>();
  f.frame();
  EXPECT_TRUE(move->TurnAtWall());
  EXPECT_NEAR(turtle->transform().eulerAngles().y, 180.f, 1e-3f);
  f.frames(30);  // 0.5 s later: a second wall is ignored
  EXPECT_FALSE(move->TurnAtWall());
  EXPECT_NEAR(turtle->transform().eulerAngles().y, 180.f, 1e-3f);
  f.frames(20);  // past 0.8 s
  // The refused turn at 0.5 s must not restart the wait: only 20 frames, 0.33 s, separate it from
  // this call, but 0.83 s have passed since the first turn.
  EXPECT_TRUE(move->TurnAtWall());
  EXPECT_NEAR(std::fmod(turtle->transform().eulerAngles().y + 360.f, 360.f), 0.f, 1e-3f);
}

TEST(Shuttle, LevelThreeMovesOnlyInPlayFromWhereItStands) {
  RaceFixture f;
  auto* o = f.s().createObject("Lift");
  auto* cute = f.s().createObject("Cute");
  cute->transform().setPosition(Vec3(0.f, 0.4f, 0.f));
  o->addComponent<LevelThree>()->cute = cute;
  // Unlike UpAndDown, which moves in every state, this one must leave cute at 0.4 until play
  // starts and then add one step to that height, giving 0.418.
  f.frames(3);
  EXPECT_FLOAT_EQ(cute->transform().position().y, 0.4f);
  EXPECT_FLOAT_EQ(o->transform().position().y, 0.f);  // no random start
  f.play();
  f.frame();
  EXPECT_NEAR(cute->transform().position().y, 0.4f + kStep, 1e-6f);
}

TEST(Turntable, TurnsThirtyDegreesPerSecondInAnyState) {
  RaceFixture f;
  auto* table = f.s().createObject("Table");
  table->addComponent<LevleTurnAround>();
  f.frames(60);  // one second, WaitPlay
  // Each frame turns the table 0.5 degrees, so the tolerance of 0.05 catches even a single missed
  // frame, which would give 29.5.
  EXPECT_NEAR(table->transform().eulerAngles().y, 30.f, 0.05f);
}
