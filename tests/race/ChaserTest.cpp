// The rod-beat chaser and the ray fan: no target never moves, level in z runs back, the capped
// quadratic speed, a knock-out on bumping a computer runner, a stop when the target goes, yaw only;
// the fan's first hit in angle order, and none without a hit.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "modes/learned/RunnerLead.h"
#include "modes/learned/TorchAiAgent.h"
#include "modes/learned/TorchRunnerAiCharacter.h"
#include "modes/learned/TorchRunnerAiPersonControl.h"
#include "race/BadAi.h"
#include "race/RayHitObject.h"

using engine::Vec3;

namespace {

struct StandingLead : RunnerLead {
  Vec3 GetPlayerVector3() const override { return Vec3(0.f); }
  Vec3 GetPlayerSpeedVector3() const override { return Vec3(0.f); }
  void Reset() override {}
};

struct ChaseScene {
  engine::MemoryServices services;
  engine::Scene scene{services.services};
  engine::GameObject* chaserObj = nullptr;
  BadAi* chaser = nullptr;
  TorchRunnerAiPersonControl* input = nullptr;
  TorchRunnerAiCharacter* legs = nullptr;

  /// A friendly runner (a lead, tagged "AiPlayer", with its own input) at `at`.
  engine::GameObject* runner(Vec3 at) {
    auto* o = scene.createObject("Runner");
    o->setTag("AiPlayer");
    o->transform().setPosition(at);
    o->addComponent<engine::Rigidbody>()->setUseGravity(false);
    o->addComponent<engine::BoxCollider>(Vec3(0.6f));
    o->addComponent<TorchRunnerAiCharacter>();
    o->addComponent<TorchRunnerAiPersonControl>();
    o->addComponent<StandingLead>();
    return o;
  }
  void makeChaser(Vec3 at) {
    chaserObj = scene.createObject("Chaser");
    chaserObj->transform().setPosition(at);
    chaserObj->addComponent<engine::Rigidbody>()->setUseGravity(false);
    chaserObj->addComponent<engine::BoxCollider>(Vec3(0.6f));
    legs = chaserObj->addComponent<TorchRunnerAiCharacter>();
    input = chaserObj->addComponent<TorchRunnerAiPersonControl>();
    chaserObj->addComponent<TorchAiAgent>();
    chaser = chaserObj->addComponent<BadAi>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) scene.tick(engine::Clock::kFixedDeltaTime);
  }
};

}  // namespace

TEST(BadAi, WithoutARunnerToChaseItNeverMoves) {
  ChaseScene t;
  t.makeChaser(Vec3(0.f, 1.f, 0.f));
  t.frames(30);
  EXPECT_FALSE(t.chaser->target);
  EXPECT_EQ(t.input->v, 0.f);
  EXPECT_EQ(t.input->h, 0.f);
  EXPECT_EQ(t.chaserObj->transform().position(), Vec3(0.f, 1.f, 0.f));
}

TEST(BadAi, RunsTowardItsTargetInZAndFasterTheFartherWithinTen) {
  struct Case {
    Vec3 target;
    float v, multiplier;
  };
  const std::vector<Case> cases = {
      {Vec3(0.f, 1.f, 5.f), 1.f, 2.5f},     // 0.1 x 25
      {Vec3(0.f, 1.f, -10.f), -1.f, 10.f},  // the 10-unit example
      {Vec3(3.f, 1.f, 0.f), -1.f, 0.9f},    // level in z runs back
      {Vec3(0.f, 1.f, 100.f), 1.f, 10.f},   // capped, not 1,000
  };
  for (const Case& c : cases) {
    ChaseScene t;
    t.runner(c.target);
    t.makeChaser(Vec3(0.f, 1.f, 0.f));
    t.frames(1);
    EXPECT_EQ(t.chaser->target.get()->transform().position(), c.target);
    EXPECT_EQ(t.input->v, c.v) << c.target.z;
    EXPECT_NEAR(t.legs->m_MoveSpeedMultiplier, c.multiplier, 1e-4f) << c.target.z;
  }
}

TEST(BadAi, FacesItsTargetAboutTheVerticalOnly) {
  ChaseScene t;
  t.runner(Vec3(4.f, 9.f, 4.f));  // thrown high by a burst
  t.makeChaser(Vec3(0.f, 1.f, 0.f));
  t.frames(1);
  const Vec3 f = t.chaserObj->transform().forward();
  EXPECT_NEAR(f.y, 0.f, 1e-5f);
  EXPECT_NEAR(f.x, std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(f.z, std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(t.chaserObj->transform().up().y, 1.f, 1e-5f);
}

TEST(BadAi, StopsWhenItsTargetIsGone) {
  ChaseScene t;
  auto* target = t.runner(Vec3(0.f, 1.f, 30.f));
  t.makeChaser(Vec3(0.f, 1.f, 0.f));
  t.frames(1);
  EXPECT_EQ(t.input->v, 1.f);
  t.scene.destroy(target);
  t.frames(2);
  EXPECT_EQ(t.input->v, 0.f);
}

TEST(BadAi, BumpingAComputerRunnerKnocksItOut) {
  ChaseScene t;
  auto* victim = t.runner(Vec3(0.f, 1.f, 1.5f));
  auto* bystander = t.scene.createObject("Crate");
  bystander->transform().setPosition(Vec3(0.f, 1.f, -1.5f));
  bystander->addComponent<engine::Rigidbody>()->setUseGravity(false);
  bystander->addComponent<engine::BoxCollider>(Vec3(0.6f));
  t.makeChaser(Vec3(0.f, 1.f, 0.f));
  t.frames(1);
  t.chaserObj->getComponent<engine::Rigidbody>()->setVelocity(Vec3(0.f, 0.f, 10.f));
  t.frames(15);
  EXPECT_TRUE(victim->getComponent<TorchRunnerAiPersonControl>()->ifDie);
  // Back the other way into a crate tagged nothing: no knock-out, no fault.
  t.chaserObj->getComponent<engine::Rigidbody>()->setVelocity(Vec3(0.f, 0.f, -20.f));
  t.frames(15);
  EXPECT_FALSE(t.input->ifDie);
}

TEST(RayHitObject, RemembersTheFirstHitInAngleOrderAndNoneWithout) {
  engine::MemoryServices services;
  engine::Scene scene(services.services);
  constexpr int kRunners = 10;
  auto* eye = scene.createObject("Eye");
  auto* fan = eye->addComponent<RayHitObject>();
  fan->Angles = {-20.f, 0.f, 20.f};
  fan->RayDistance = 2.f;
  fan->HeightOffset = 0.5f;
  fan->CollisionLayer = 1u << kRunners;
  auto box = [&](const char* name, float degrees, int layer) {
    auto* o = scene.createObject(name);
    o->setLayer(layer);
    const Vec3 dir = engine::angleAxis(degrees, engine::kUp) * engine::kForward;
    o->transform().setPosition(Vec3(0.f, 0.5f, 0.f) + dir * 1.5f);
    o->addComponent<engine::BoxCollider>(Vec3(0.2f));
    return o;
  };
  auto* ahead = box("Ahead", 0.f, kRunners);
  box("Right", 20.f, kRunners);
  auto* wrongLayer = box("Left", -20.f, 0);
  scene.tick(0.02f);
  EXPECT_EQ(fan->hitObject.get(), ahead);
  // The left one counts once it is on the runners' layer: it comes first in the fan.
  wrongLayer->setLayer(kRunners);
  scene.tick(0.02f);
  EXPECT_EQ(fan->hitObject.get(), wrongLayer);
  // Turned away: nothing.
  eye->transform().setEulerAngles(Vec3(0.f, 180.f, 0.f));
  scene.tick(0.02f);
  EXPECT_FALSE(fan->hitObject);
  // Too short to reach.
  eye->transform().setEulerAngles(Vec3(0.f));
  fan->RayDistance = 1.f;
  scene.tick(0.02f);
  EXPECT_FALSE(fan->hitObject);
  // Just long enough: the rays' last centimetres still find it (the boxes' near faces lie about 1.39 out).
  fan->RayDistance = 1.41f;
  scene.tick(0.02f);
  EXPECT_EQ(fan->hitObject.get(), wrongLayer);
}
