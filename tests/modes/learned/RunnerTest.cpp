// Friendly runners: the brain that follows the fighter (or the boss once the level is passed), the
// input side that turns its steering into a move, and the motor that runs it.

#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/render/Camera.h"
#include "modes/learned/TorchRunnerAiCharacter.h"
#include "modes/learned/TorchRunnerAiPersonControl.h"
#include "modes/wallmelee/BossScript.h"
#include "modes/wallmelee/RodBeatAcard.h"
#include "modes/wallmelee/RodBeatAi.h"
#include "modes/wallmelee/TambloCharacterCenter.h"
#include "tests/modes/wallmelee/WallFixture.h"

namespace {

using engine::Vec3;

std::shared_ptr<const engine::AnimatorGraph> runnerGraph() {
  static const auto g = [] {
    auto graph = std::make_shared<engine::AnimatorGraph>();
    graph->addBool("OnGround");
    graph->addFloat("Forward");
    auto& grounded = graph->addState("Grounded", {.length = 0.5f, .rootVelocity = {0.f, 0.f, 2.f}});
    grounded.speedParameter = "Forward";
    graph->addState("Airborne", {.length = 0.5f});
    graph->addTransition("Grounded", "Airborne").when("OnGround", false);
    graph->addTransition("Airborne", "Grounded").when("OnGround", true);
    return graph;
  }();
  return g;
}

/// A course builder holding the fighter, the boss and one runner, on the fixture's floor.
struct Chase {
  WallFixture f;
  RodBeatAcard* fighter = nullptr;
  BossScript* boss = nullptr;
  RodBeatAi* brain = nullptr;
  TorchRunnerAiPersonControl* control = nullptr;
  TorchRunnerAiCharacter* motor = nullptr;

  explicit Chase(Vec3 runnerAt, Vec3 fighterAt = Vec3(0.f, 0.f, 10.f), bool camera = false) {
    engine::Scene& s = f.sc();
    s.beginBuild();
    if (camera) {
      engine::GameObject* cam = s.createObject("Camera");
      cam->setTag("MainCamera");
      cam->addComponent<engine::Camera>();
      cam->transform().setRotation(engine::fromEuler(Vec3(30.f, 90.f, 0.f)));  // looking along +x
    }
    engine::GameObject* root = s.createObject("CreateWallLevel");
    root->addComponent<CreateWallLevel>();
    engine::GameObject* fo = s.createObject("Fighter", root);
    fo->transform().setPosition(fighterAt);
    fo->addComponent<engine::Rigidbody>()->setUseGravity(false);
    fo->addComponent<engine::Animator>(std::make_shared<engine::AnimatorGraph>());
    fighter = fo->addComponent<RodBeatAcard>();
    engine::GameObject* bo = s.createObject("Boss", root);
    bo->transform().setPosition(Vec3(0.f, 0.f, 40.f));
    boss = bo->addComponent<BossScript>();
    engine::GameObject* r = s.createObject("Runner", root);
    r->transform().setPosition(runnerAt);
    auto* rb = r->addComponent<engine::Rigidbody>();
    rb->setFreezeRotation(true);
    r->addComponent<engine::CapsuleCollider>(0.25f, 1.2f, 1)->setCenter(Vec3(0.f, 0.6f, 0.f));
    r->addComponent<engine::Animator>(runnerGraph());
    engine::GameObject* centre = s.createObject("Centre", r);
    centre->transform().setLocalPosition(Vec3(0.f, 0.2f, 0.f));
    r->addComponent<TambloCharacterCenter>()->tf = centre;
    motor = r->addComponent<TorchRunnerAiCharacter>();
    control = r->addComponent<TorchRunnerAiPersonControl>();
    brain = r->addComponent<RodBeatAi>();
    s.endBuild();
    f.gsm->gameState = GameState::Play;
    f.frames(1);
  }
};

}  // namespace

TEST(RunnerBrain, RunsTowardWhatItFollowsFasterTheFartherUpToThreeTimes) {
  struct Case {
    const char* name;
    Vec3 runner, fighter;
    float v, speed;
  };
  const Case cases[] = {
      {"behind, near", Vec3(0.f, 0.f, 9.f), Vec3(0.f, 0.f, 10.f), 1.f, 0.8f},
      {"ahead", Vec3(0.f, 0.f, 11.5f), Vec3(0.f, 0.f, 10.f), -1.f, 0.8f * 1.5f * 1.5f},
      {"level with it: back", Vec3(1.f, 0.f, 10.f), Vec3(0.f, 0.f, 10.f), -1.f, 0.8f},
      {"far behind: capped at 3", Vec3(0.f, 0.f, -10.f), Vec3(0.f, 0.f, 10.f), 1.f, 3.f},
      {"beside it: stops", Vec3(0.3f, 0.f, 10.f), Vec3(0.f, 0.f, 10.f), 0.f, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Chase ch(c.runner, c.fighter);
    ch.control->v = 0.7f;  // a stale value from an earlier frame
    ch.brain->Follow(c.fighter, RodBeatAi::kFighterThreshold);
    EXPECT_EQ(ch.control->v, c.v);
    EXPECT_NEAR(ch.motor->getMoveSpeed(), c.speed, 1e-4f);
  }
}

TEST(RunnerBrain, FollowsTheBossOncePassedAndNothingOnceKnockedOut) {
  // Passed: the boss, with its threshold of 2.
  Chase near(Vec3(0.f, 0.f, 38.5f));
  near.f.gsm->gameState = GameState::WinPass;
  near.control->v = 0.7f;
  near.brain->update();
  EXPECT_EQ(near.control->v, 0.f);
  EXPECT_NEAR(near.brain->distancePlayer, 1.5f, 1e-3f);
  Chase far(Vec3(0.f, 0.f, 37.f));
  far.f.gsm->gameState = GameState::WinPass;
  far.brain->update();
  EXPECT_EQ(far.control->v, 1.f);
  // Knocked out: the brain leaves it alone.
  Chase out(Vec3(0.f, 0.f, 0.f));
  out.control->ifDie = true;
  out.motor->setMoveSpeed(1.f);
  out.control->v = 0.f;
  out.brain->update();
  EXPECT_EQ(out.control->v, 0.f);
  EXPECT_EQ(out.motor->getMoveSpeed(), 1.f);
}

TEST(RunnerControl, SteersByTheWorldAxesWithOrWithoutACamera) {
  Chase plain(Vec3(0.f, 0.f, 0.f), Vec3(0.f, 0.f, 0.3f));  // beside the fighter: the brain holds v at 0
  plain.control->h = 1.f;
  plain.f.frames(2);
  EXPECT_NEAR(plain.control->m_Move.x, 1.f, 1e-5f);
  EXPECT_NEAR(plain.control->m_Move.z, 0.f, 1e-5f);

  Chase seen(Vec3(0.f, 0.f, 0.f), Vec3(0.f, 0.f, 0.3f), true);
  seen.control->h = 0.f;
  seen.f.frames(1);
  seen.control->v = 1.f;
  seen.control->fixedUpdate();
  // The camera looks along +x (and down), yet the runner steers by the world: forward is +z.
  EXPECT_NEAR(seen.control->m_Move.x, 0.f, 1e-4f);
  EXPECT_NEAR(seen.control->m_Move.z, 1.f, 1e-4f);
  EXPECT_NEAR(seen.control->m_Move.y, 0.f, 1e-4f);
}

TEST(RunnerControl, DieAiZeroesPushesBackAndRemovesAfterTwoSeconds) {
  // Thrown up high (on the ground its legs would hold it where it stands).
  Chase ch(Vec3(0.f, 30.f, 0.f));
  engine::GameObject& runner = ch.control->gameObject();
  ch.control->h = 1.f;
  ch.control->v = 1.f;
  ch.control->DieAi();
  ch.f.frames(3);
  EXPECT_EQ(ch.control->h, 0.f);
  EXPECT_EQ(ch.control->v, 0.f);
  EXPECT_LT(runner.getComponent<engine::Rigidbody>()->velocity().z, -1.f);
  ch.f.seconds(1.8f);
  EXPECT_FALSE(runner.isDestroying());
  ch.f.seconds(0.4f);
  EXPECT_EQ(ch.f.count("Runner"), 0);
}

TEST(RunnerMotor, RunsOnTheGroundAtItsPaceTimesTheMultiplierAndJumpsFromGrounded) {
  Chase ch(Vec3(0.f, 0.f, 0.f), Vec3(0.f, 0.f, 30.f));
  ch.f.seconds(0.5f);
  EXPECT_TRUE(ch.motor->m_IsGrounded);
  // Far behind the fighter: full forward at three times the clip's 2 units a second.
  const float z0 = ch.control->transform().position().z;
  ch.f.seconds(1.f);
  const float run = ch.control->transform().position().z - z0;
  EXPECT_GT(run, 4.f);
  EXPECT_LT(run, 6.5f);
  ch.control->m_Jump = true;
  ch.f.frames(2);
  EXPECT_FALSE(ch.motor->m_IsGrounded);
  EXPECT_GT(ch.control->gameObject().getComponent<engine::Rigidbody>()->velocity().y, 5.f);
}
