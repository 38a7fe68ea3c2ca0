// The learned runner: its actions, observations, rewards and episodes in play and in training, the
// fall, world-axis steering under any camera, no keys read, the fallback table and the knock-out.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "modes/learned/RunnerLead.h"
#include "modes/learned/TorchAiAgent.h"
#include "modes/learned/TorchRunnerAiCharacter.h"
#include "modes/learned/TorchRunnerAiPersonControl.h"

using engine::Vec3;

namespace {

/// A lead with a hero standing where the test says.
struct FakeLead : RunnerLead {
  Vec3 hero{0.f}, heroVelocity{0.f}, start{0.f};
  int resets = 0;
  Vec3 GetPlayerVector3() const override { return hero; }
  Vec3 GetPlayerSpeedVector3() const override { return heroVelocity; }
  void Reset() override {
    ++resets;
    transform().setPosition(start);
  }
};

struct RunnerScene {
  engine::MemoryServices services;
  engine::Scene scene{services.services};
  engine::GameObject* runner = nullptr;
  engine::Rigidbody* body = nullptr;
  TorchAiAgent* agent = nullptr;
  TorchRunnerAiPersonControl* input = nullptr;
  TorchRunnerAiCharacter* legs = nullptr;
  FakeLead* lead = nullptr;

  explicit RunnerScene(Vec3 start = Vec3(0.f, 2.f, 0.f), bool training = false) {
    scene.beginBuild();
    runner = scene.createObject("Runner");
    runner->setTag("AiPlayer");
    runner->transform().setPosition(start);
    body = runner->addComponent<engine::Rigidbody>();
    body->setUseGravity(false);
    runner->addComponent<engine::CapsuleCollider>(0.3f, 1.6f);
    auto* reach = scene.createObject("Reach", runner);
    reach->addComponent<engine::SphereCollider>(0.8f)->setIsTrigger(true);
    legs = runner->addComponent<TorchRunnerAiCharacter>();
    input = runner->addComponent<TorchRunnerAiPersonControl>();
    lead = runner->addComponent<FakeLead>();
    lead->start = start;
    agent = runner->addComponent<TorchAiAgent>();
    agent->training = training;
    scene.endBuild();
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) scene.tick(engine::Clock::kFixedDeltaTime);
  }
  engine::GameObject* hero(Vec3 at) {
    auto* h = scene.createObject("Hero");
    h->setTag("Player");
    h->transform().setPosition(at);
    h->addComponent<engine::BoxCollider>(Vec3(0.5f));  // 0.25 either side
    return h;
  }
  void act(int a0, int a1) {
    const int a[2] = {a0, a1};
    agent->onActionReceived(a);
  }
};

}  // namespace

TEST(TorchAiAgent, ActionsSteerAndChangeTheSpeedWithinItsBounds) {
  RunnerScene t;
  t.steps(1);
  t.legs->m_MoveSpeedMultiplier = 1.f;
  t.act(1, 1);
  EXPECT_EQ(t.input->h, 1.f);
  EXPECT_FLOAT_EQ(t.legs->m_MoveSpeedMultiplier, 2.f);
  EXPECT_FLOAT_EQ(t.agent->stepReward(), -0.01f);
  // (4, 2) twice from 1: forward, and the speed stops at 0 instead of running backwards.
  t.legs->m_MoveSpeedMultiplier = 1.f;
  t.act(4, 2);
  t.act(4, 2);
  EXPECT_EQ(t.input->v, 1.f);
  EXPECT_EQ(t.input->h, 1.f);  // one branch-0 choice changes only one of h and v
  EXPECT_FLOAT_EQ(t.legs->m_MoveSpeedMultiplier, 0.f);
  // Out of range changes nothing but still pays.
  t.agent->setReward(0.f);
  t.act(7, 3);
  EXPECT_EQ(t.input->v, 1.f);
  EXPECT_FLOAT_EQ(t.legs->m_MoveSpeedMultiplier, 0.f);
  EXPECT_FLOAT_EQ(t.agent->stepReward(), -0.01f);
  // Repeated speed-ups stop at 3.
  for (int i = 0; i < 5; ++i) t.act(2, 1);
  EXPECT_EQ(t.input->h, -1.f);
  EXPECT_FLOAT_EQ(t.legs->m_MoveSpeedMultiplier, 3.f);
  for (auto [a0, h, v] : {std::tuple{0, 0.f, 1.f}, {3, 0.f, 0.f}, {5, 0.f, -1.f}}) {
    t.act(a0, 0);
    EXPECT_EQ(t.input->h, h);
    EXPECT_EQ(t.input->v, v);
    EXPECT_FLOAT_EQ(t.legs->m_MoveSpeedMultiplier, 1.f);
  }
}

TEST(TorchAiAgent, ObservesTheHeroAndItselfInOrder) {
  RunnerScene t(Vec3(1.f, 2.f, 3.f));
  t.lead->hero = Vec3(4.f, 5.f, 6.f);
  t.lead->heroVelocity = Vec3(7.f, 8.f, 9.f);
  t.body->setVelocity(Vec3(10.f, 11.f, 12.f));
  t.steps(1);
  EXPECT_EQ(t.agent->lastObservations(), (std::vector<float>{4, 5, 6, 1, 2, 3, 7, 8, 9, 10, 11, 12}));
}

TEST(TorchAiAgent, ReachingTheHeroInPlayEndsOneEpisodePerOverlapWhereTheRunnerIs) {
  RunnerScene t(Vec3(0.f, 2.f, 0.f));
  // The hero's box meets the runner's reach, not its body.
  t.hero(Vec3(0.f, 2.f, 10.6f));
  t.steps(2);
  t.runner->transform().setPosition(Vec3(0.f, 2.f, 10.f));
  t.steps(20);
  ASSERT_EQ(t.agent->episodesEnded(), 1);
  EXPECT_EQ(t.agent->episodes().back().cause, "reached");
  EXPECT_NEAR(t.agent->episodes().back().cumulativeReward, 1.0 - 0.01, 1e-6);
  EXPECT_EQ(t.runner->transform().position(), Vec3(0.f, 2.f, 10.f));
  EXPECT_EQ(t.lead->resets, 0);
  // Leaving and coming back is a second overlap.
  t.runner->transform().setPosition(Vec3(0.f, 2.f, 20.f));
  t.steps(3);
  t.runner->transform().setPosition(Vec3(0.f, 2.f, 10.f));
  t.steps(3);
  EXPECT_EQ(t.agent->episodesEnded(), 2);
}

TEST(TorchAiAgent, ReachingTheHeroInTrainingEndsAnEpisodeEveryStepAndResets) {
  RunnerScene t(Vec3(0.f, 2.f, 0.f), true);
  t.hero(Vec3(0.f, 2.f, 0.6f));
  t.steps(10);
  // Every step of the overlap after the first contact ends one, each reset to the start.
  EXPECT_GE(t.agent->episodesEnded(), 9);
  EXPECT_EQ(t.agent->episodes().back().cause, "reached");
  EXPECT_GE(t.lead->resets, 9);
  // Moved into the hero from elsewhere, a trainer's runner goes back to its start.
  RunnerScene u(Vec3(0.f, 2.f, 0.f), true);
  u.hero(Vec3(0.f, 2.f, 10.6f));
  u.steps(2);
  u.runner->transform().setPosition(Vec3(0.f, 2.f, 10.f));
  u.steps(2);
  EXPECT_EQ(u.agent->episodesEnded(), 1);
  EXPECT_EQ(u.runner->transform().position(), Vec3(0.f, 2.f, 0.f));
}

TEST(TorchAiAgent, AFallToMinusOneCostsTwentyAndPutsTheRunnerBackAtRest) {
  RunnerScene t(Vec3(0.f, 2.f, 0.f));
  t.steps(1);
  t.runner->transform().setPosition(Vec3(0.f, -1.f, 0.f));
  t.body->setVelocity(Vec3(3.f, 0.f, 0.f));
  t.body->setAngularVelocity(Vec3(0.f, 1.f, 0.f));
  t.steps(1);
  ASSERT_EQ(t.agent->episodesEnded(), 1);
  EXPECT_EQ(t.agent->episodes().back().cause, "fall");
  EXPECT_NEAR(t.agent->episodes().back().cumulativeReward, -20.0 - 0.01, 1e-6);
  EXPECT_EQ(t.runner->transform().position(), Vec3(0.f, 2.f, 0.f));
  EXPECT_EQ(t.body->velocity(), Vec3(0.f));
  EXPECT_EQ(t.body->angularVelocity(), Vec3(0.f));
  EXPECT_EQ(t.lead->resets, 1);
  // Just above the edge is no fall.
  t.runner->transform().setPosition(Vec3(0.f, -0.99f, 0.f));
  t.steps(1);
  EXPECT_EQ(t.agent->episodesEnded(), 1);
  // A course restart also begins the next episode from the start, in play.
  t.agent->RestartEpisode();
  EXPECT_EQ(t.agent->episodesEnded(), 2);
  EXPECT_EQ(t.agent->episodes().back().cause, "reset");
  EXPECT_EQ(t.runner->transform().position(), Vec3(0.f, 2.f, 0.f));
  // A knocked-out runner falling off stays gone.
  t.input->DieAi();
  t.runner->transform().setPosition(Vec3(0.f, -3.f, 0.f));
  t.steps(1);
  EXPECT_EQ(t.agent->episodesEnded(), 2);
  EXPECT_LT(t.runner->transform().position().y, -2.f);
}

TEST(TorchRunnerAiPersonControl, SteersInWorldAxesUnderAnyCamera) {
  for (Vec3 camEuler : {Vec3(0.f), Vec3(0.f, 90.f, 0.f), Vec3(90.f, 0.f, 0.f), Vec3(90.f, 45.f, 0.f)}) {
    RunnerScene t;
    auto* cam = t.scene.createObject("Camera");
    cam->setTag("MainCamera");
    cam->transform().setEulerAngles(camEuler);
    t.steps(1);
    t.input->h = 0.f;
    t.input->v = 1.f;
    t.steps(1);
    EXPECT_EQ(t.legs->lastMove, Vec3(0.f, 0.f, 1.f)) << camEuler.x << " " << camEuler.y;
    t.input->h = 1.f;
    t.input->v = 0.f;
    t.steps(1);
    EXPECT_EQ(t.legs->lastMove, Vec3(1.f, 0.f, 0.f));
  }
}

TEST(TorchRunnerAiPersonControl, IgnoresSpaceAndCAndJumpsOnlyWhenAsked) {
  RunnerScene t;
  t.steps(1);
  t.scene.input().keyPress("Space");
  t.scene.input().keyPress("C");
  t.steps(2);
  EXPECT_FALSE(t.legs->lastJump);
  EXPECT_FALSE(t.legs->lastCrouch);
  t.input->RequestJump();
  t.steps(1);
  EXPECT_TRUE(t.legs->lastJump);
  t.steps(1);
  EXPECT_FALSE(t.legs->lastJump);
  t.input->crouch = true;
  t.steps(1);
  EXPECT_TRUE(t.legs->lastCrouch);
}

TEST(TorchAiAgent, FallbackGivesNothingFromKeysUnlessHandDriven) {
  struct Case {
    float horizontal, vertical;
    int a0, a1;
  };
  // -1, 0 and 1 map to their values' places in the tables; other values change nothing.
  const std::vector<Case> cases = {
      {0.f, 0.f, 0, 0}, {1.f, 1.f, 1, 1}, {-1.f, -1.f, 2, 2}, {0.5f, -0.5f, -1, -1}, {1.f, 0.25f, 1, -1}};
  RunnerScene t;
  t.steps(1);
  for (const Case& c : cases) {
    t.scene.input().setAxis("Horizontal", c.horizontal);
    t.scene.input().setAxis("Vertical", c.vertical);
    int a[2] = {9, 9};
    t.agent->handDrive = false;
    t.agent->heuristic(a);
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(a[1], 0);
    t.agent->handDrive = true;
    t.agent->heuristic(a);
    EXPECT_EQ(a[0], c.a0) << c.horizontal;
    EXPECT_EQ(a[1], c.a1) << c.vertical;
  }
  // Hand-driven full left steers left and slows down; half right leaves h alone.
  t.agent->handDrive = true;
  t.legs->m_MoveSpeedMultiplier = 2.f;
  t.scene.input().setAxis("Horizontal", -1.f);
  t.scene.input().setAxis("Vertical", -1.f);
  t.steps(5);
  EXPECT_EQ(t.input->h, -1.f);
  EXPECT_FLOAT_EQ(t.legs->m_MoveSpeedMultiplier, 1.f);
  t.scene.input().setAxis("Horizontal", 0.5f);
  t.steps(5);
  EXPECT_EQ(t.input->h, -1.f);
}

TEST(TorchRunnerAiPersonControl, AKnockedOutRunnerHoldsStillIsThrownBackAndGoes) {
  RunnerScene t;
  t.steps(1);
  t.input->h = 1.f;
  t.input->v = 1.f;
  t.input->DieAi();
  t.input->DieAi();
  t.steps(2);
  EXPECT_TRUE(t.input->ifDie);
  EXPECT_EQ(t.input->h, 0.f);
  EXPECT_EQ(t.input->v, 0.f);
  EXPECT_EQ(t.legs->lastMove, Vec3(0.f));
  // One push of 200 N on a 1 kg body for one step: 4 units/s back.
  EXPECT_NEAR(t.body->velocity().z, -200.f * engine::Clock::kFixedDeltaTime, 1e-3f);
  engine::Handle<engine::GameObject> runner(t.runner);
  t.steps(96);
  EXPECT_TRUE(runner);
  t.steps(4);
  EXPECT_FALSE(runner);
}
