// The computer opponent: ray reach by level, one bag-paid jump per half second while an obstacle is
// sensed, none without bullets, and its own strokes ending with a wider trigger step from 6 steps on.

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "race/AiDrawStep.h"
#include "race/AiRayObstacle.h"
#include "race/BagManager.h"
#include "race/PlayerAcard.h"
#include "race/RaceTestFixture.h"

using engine::Vec3;

namespace {

constexpr int kWallLayer = 9;

// A plain struct rather than a gtest fixture, so a test can build one per case with its own level.
// The fixed default seed makes the random ray reach the same on every run.
struct OpponentTest {
  RaceFixture f;
  engine::GameObject* racerObj = nullptr;
  PlayerAcard* racer = nullptr;
  AiRayObstacle* eyes = nullptr;
  AiDrawStep* ai = nullptr;
  BagManager* bag = nullptr;
  engine::GameObject* wall = nullptr;

  explicit OpponentTest(int level = 1, uint64_t seed = 5) : f(level, seed) {
    engine::Scene& s = f.s();
    const engine::Template* step = s.addTemplate({"AiStep", [](engine::GameObject& o) {
      o.setTag("Stair");
      o.transform().setLocalScale(Vec3(0.9f, 0.16f, 0.16f));
      o.addComponent<engine::BoxCollider>();
    }});
    const engine::Template* bullet = s.addTemplate({"Bullet", [](engine::GameObject&) {}});
    s.beginBuild();
    racerObj = s.createObject("Opponent");
    racerObj->setTag("AiPlayer");
    racerObj->addComponent<engine::Animator>();
    bag = s.createObject("Bag", racerObj)->addComponent<BagManager>();
    bag->BulletTemplate = bullet;
    racer = racerObj->addComponent<PlayerAcard>();
    eyes = racerObj->addComponent<AiRayObstacle>();
    // The mask has one bit per layer, so layer 9 becomes bit 9. The wall is put on the same layer
    // below, or the rays would not pick it up.
    eyes->CollisionLayer = 1u << kWallLayer;
    eyes->Angles = {0.f, -20.f, 20.f};
    ai = racerObj->addComponent<AiDrawStep>();
    ai->PrintTemplate = step;
    ai->aiStairParent = s.createObject("AiStairs");
    ai->startObject = s.createObject("AiStart");
    wall = s.createObject("Wall");
    wall->setLayer(kWallLayer);
    // With a depth of 0.5 the near face lies at z 2.75, which is 2.75 from a racer standing at 0
    // and 1.75 from one at 1. The tests choose their ray reach around these two distances.
    wall->transform().setPosition(Vec3(0.f, 0.5f, 3.f));
    wall->addComponent<engine::BoxCollider>(Vec3(4.f, 1.f, 0.5f));
    s.endBuild();
    f.frame();
    // Strokes begin only while OnGround is set, and with no motor on the racer the test has to set
    // it.
    ground(true);
  }
  void ground(bool on) { racerObj->getComponent<engine::Animator>()->setBool("OnGround", on); }
  /// Keeps the racer standing at z (the motor is absent, so nothing moves it).
  void stand(float z) { racerObj->transform().setPosition(Vec3(0.f, 0.f, z)); }
  std::vector<engine::GameObject*> steps() const {
    std::vector<engine::GameObject*> out;
    // The list can still hold handles of steps that are gone or being destroyed, so both kinds are
    // skipped.
    for (auto& h : ai->stairList)
      if (h && !h->isDestroying()) out.push_back(h.get());
    return out;
  }
};

}  // namespace

TEST(Opponent, RayReachFollowsTheLevel) {
  struct Case {
    int level;
    float low, high;
  };
  for (const Case& c : {Case{1, 1.f, 4.f}, Case{3, 1.f, 4.f}, Case{4, 1.f, 3.f}, Case{9, 1.f, 3.f}}) {
    OpponentTest t(c.level);
    float lo = 99.f, hi = 0.f;
    for (int i = 0; i < 80; ++i) {
      t.f.frame(0.3f);
      lo = std::min(lo, t.eyes->RayDistance);
      hi = std::max(hi, t.eyes->RayDistance);
    }
    EXPECT_GE(lo, c.low) << "level " << c.level;
    EXPECT_LE(hi, c.high) << "level " << c.level;
    // Guards against a reach that keeps its limits by hardly changing: the samples must spread
    // over more than 1.8 of the 3 units at levels 1 and 3, and 1.2 of the 2 units at levels 4 and
    // 9.
    EXPECT_GT(hi - lo, 0.6f * (c.high - c.low)) << "level " << c.level;
  }
}

TEST(Opponent, SensesOnlyWithinReach) {
  OpponentTest t;
  t.eyes->randomTime = 1e9f;  // hold the reach
  // Lies between the two distances used here: the wall is out of reach at 2.75 and within reach at
  // 1.75.
  t.eyes->RayDistance = 2.f;
  t.stand(0.f);  // wall face at 2.75
  t.f.frame();
  EXPECT_FALSE(t.eyes->DistanceFlagOnce());
  t.stand(1.f);
  t.f.frame();
  EXPECT_TRUE(t.eyes->DistanceFlagOnce());
}

TEST(Opponent, OneJumpPerHalfSecondWhileSensing) {
  OpponentTest t;
  // More bullets than the test can spend, so an empty bag cannot be what holds the jumps back.
  t.bag->AddBullets(9);
  t.eyes->randomTime = 1e9f;
  t.eyes->RayDistance = 4.f;
  t.f.play();
  t.stand(1.f);
  t.f.frames(2);  // two frames in a row both sense the wall
  EXPECT_EQ(t.bag->bulletsNum, 8);
  for (int i = 0; i < 24; ++i) {  // to 0.43 s
    t.stand(1.f);
    t.f.frame();
  }
  EXPECT_EQ(t.bag->bulletsNum, 8);
  // 2 + 24 + 10 frames make 0.6 s, long enough for the second jump at 0.5 s and too short for a
  // third.
  for (int i = 0; i < 10; ++i) {  // past 0.5 s
    t.stand(1.f);
    t.f.frame();
  }
  EXPECT_EQ(t.bag->bulletsNum, 7);
}

TEST(Opponent, NoBulletsNoJump) {
  OpponentTest t;
  t.eyes->randomTime = 1e9f;
  t.eyes->RayDistance = 4.f;
  t.f.play();
  for (int i = 0; i < 90; ++i) {
    t.stand(1.f);
    t.f.frame();
    // Sensing is asserted in each of the 90 frames, 1.5 s in all, so a lost wall cannot explain
    // the missing jump. The count must also stay at 0 and not go negative.
    ASSERT_TRUE(t.eyes->DistanceFlagOnce());
  }
  EXPECT_EQ(t.bag->bulletsNum, 0);
}

TEST(Opponent, NothingHappensOutsidePlay) {
  OpponentTest t;
  t.bag->AddBullets(3);
  t.eyes->randomTime = 1e9f;
  t.eyes->RayDistance = 4.f;
  t.stand(1.f);
  t.f.frames(30);
  EXPECT_EQ(t.bag->bulletsNum, 3);
}

TEST(Opponent, StrokeOfSixStepsEndsWithAWiderTrigger) {
  for (int count : {5, 6}) {
    OpponentTest t;
    t.f.play();
    t.ai->StartInputAction(Vec3(0.f));
    // StartInputAction lays the first step, so count - 1 samples follow, 80 apart. For 6 steps the
    // last sample is at 400.
    for (int i = 1; i < count; ++i) t.ai->MoveInputAction(Vec3(80.f * static_cast<float>(i), 0.f, 0.f));
    ASSERT_EQ(t.ai->onceCreateStepNum, count);
    // Fetched before the stroke ends, because EndInputAction clears lastCreateObject while the
    // step itself stays in the scene.
    engine::GameObject* last = t.ai->lastCreateObject.get();
    ASSERT_TRUE(last);
    // One step per sample, `scale` further along +z (virtual x).
    EXPECT_NEAR(last->transform().position().z, t.ai->scale * static_cast<float>(count - 1), 1e-4f);
    t.ai->EndInputAction();
    EXPECT_FALSE(t.ai->lastCreateObject);
    const bool wide = count >= 6;
    EXPECT_EQ(last->getComponent<engine::BoxCollider>()->isTrigger(), wide);
    EXPECT_NEAR(last->transform().localScale().x, wide ? 0.99f : 0.9f, 1e-5f);
    EXPECT_NEAR(last->transform().localScale().y, 0.16f, 1e-5f);
  }
}

TEST(Opponent, StrokeNeedsGroundAndMovesOneStepPerCall) {
  OpponentTest t;
  t.f.play();
  t.ground(false);
  t.ai->StartInputAction(Vec3(0.f));
  EXPECT_FALSE(t.ai->lastCreateObject);
  t.ai->MoveInputAction(Vec3(500.f, 0.f, 0.f));  // no stroke: nothing, and no stroke begins
  EXPECT_FALSE(t.ai->lastCreateObject);
  t.ground(true);
  t.ai->StartInputAction(Vec3(0.f));
  // One short of the 80 that lays a step, so the count stays at 1. The later jump to 500 spans
  // several spacings and still adds a single step.
  t.ai->MoveInputAction(Vec3(79.f, 0.f, 0.f));
  EXPECT_EQ(t.ai->onceCreateStepNum, 1);
  t.ai->MoveInputAction(Vec3(500.f, 0.f, 0.f));  // far ahead, still one step: no catching up
  EXPECT_EQ(t.ai->onceCreateStepNum, 2);
}

TEST(Opponent, ShapePlanLaysStepsWhileSensingAndEndsNearItsTarget) {
  OpponentTest t;
  t.eyes->randomTime = 1e9f;
  t.eyes->RayDistance = 4.f;
  t.f.play();
  t.ai->StairLong = 650.f;
  t.ai->DrawCircle();
  ASSERT_TRUE(t.ai->lastCreateObject);
  ASSERT_EQ(t.ai->pointOfRoad.size(), 5u);
  // The cap of 240 frames, 4 s, makes a plan that never finishes fail the check below instead of
  // hanging the test. Standing at 1 keeps the wall within the reach of 4 throughout.
  for (int i = 0; i < 240 && !t.ai->pointOfRoad.empty(); ++i) {
    t.stand(1.f);
    t.f.frame();
  }
  EXPECT_TRUE(t.ai->pointOfRoad.empty());
  EXPECT_FALSE(t.ai->lastCreateObject);
  EXPECT_GE(static_cast<int>(t.steps().size()), 6);
}

TEST(Opponent, ResetPutsTheRacerBackAndClearsItsSteps) {
  OpponentTest t;
  t.f.play();
  t.ai->StartInputAction(Vec3(0.f));
  t.ai->MoveInputAction(Vec3(80.f, 80.f, 0.f));
  // The time and the position are both moved well away from their reset values, so the checks
  // below can pass only if ResetData writes them back.
  t.ai->actionTime = 50.f;
  t.stand(7.f);
  t.ai->ResetData();
  EXPECT_FLOAT_EQ(t.ai->actionTime, -999.f);
  t.f.frame();
  EXPECT_TRUE(t.steps().empty());
  // The racer returns to z 1, not to the origin where it was created.
  EXPECT_NEAR(t.racerObj->transform().position().z, 1.f, 1e-5f);
}
