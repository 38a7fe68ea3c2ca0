// The learned runner's legs on a floor: standing is grounded, a jump asked for leaves the ground at
// the jump power only when standing and not crouching, crouching halves the capsule until there is
// headroom again, and the speed multiplier scales the running clip's pace.

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "modes/learned/TorchRunnerAiCharacter.h"
#include "modes/learned/TorchRunnerAiPersonControl.h"

using engine::Vec3;

namespace {

struct FloorScene {
  engine::MemoryServices services;
  engine::Scene scene{services.services};
  engine::GameObject* runner = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::CapsuleCollider* capsule = nullptr;
  TorchRunnerAiCharacter* legs = nullptr;
  TorchRunnerAiPersonControl* input = nullptr;

  FloorScene() {
    scene.beginBuild();
    auto* floor = scene.createObject("Floor");
    floor->transform().setPosition(Vec3(0.f, -0.5f, 0.f));
    floor->addComponent<engine::BoxCollider>(Vec3(20.f, 1.f, 20.f));
    runner = scene.createObject("Runner");
    runner->transform().setPosition(Vec3(0.f, 0.f, 0.f));
    body = runner->addComponent<engine::Rigidbody>();
    capsule = runner->addComponent<engine::CapsuleCollider>(0.3f, 1.6f);
    capsule->setCenter(Vec3(0.f, 0.8f, 0.f));
    legs = runner->addComponent<TorchRunnerAiCharacter>();
    input = runner->addComponent<TorchRunnerAiPersonControl>();
    scene.endBuild();
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) scene.tick(engine::Clock::kFixedDeltaTime);
  }
};

}  // namespace

TEST(TorchRunnerAiCharacter, JumpsOnlyStandingAndNotCrouching) {
  FloorScene t;
  t.steps(30);
  ASSERT_TRUE(t.legs->m_IsGrounded) << t.runner->transform().position().y;
  // Crouched: no jump, a capsule of half height.
  t.input->crouch = true;
  t.input->RequestJump();
  t.steps(1);
  EXPECT_TRUE(t.legs->m_Crouching);
  EXPECT_FLOAT_EQ(t.capsule->height(), 0.8f);
  EXPECT_LT(t.body->velocity().y, 1.f);
  // Standing again under open sky, then a jump.
  t.input->crouch = false;
  t.steps(1);
  EXPECT_FALSE(t.legs->m_Crouching);
  EXPECT_FLOAT_EQ(t.capsule->height(), 1.6f);
  t.input->RequestJump();
  t.steps(1);
  EXPECT_NEAR(t.body->velocity().y, t.legs->m_JumpPower, 0.5f);
  EXPECT_FALSE(t.legs->m_IsGrounded);
  // In the air a second request does nothing; the runner comes down and stands again.
  t.steps(5);
  const float rising = t.body->velocity().y;
  t.input->RequestJump();
  t.steps(1);
  EXPECT_LT(t.body->velocity().y, rising);
  t.steps(150);
  EXPECT_TRUE(t.legs->m_IsGrounded);
}

TEST(TorchRunnerAiCharacter, StaysCrouchedUnderALowCeiling) {
  FloorScene t;
  t.steps(30);
  t.input->crouch = true;
  t.steps(1);
  ASSERT_TRUE(t.legs->m_Crouching);
  auto* ceiling = t.scene.createObject("Ceiling");
  ceiling->transform().setPosition(Vec3(0.f, 1.2f, 0.f));
  ceiling->addComponent<engine::BoxCollider>(Vec3(4.f, 0.2f, 4.f));
  t.input->crouch = false;
  t.steps(3);
  EXPECT_TRUE(t.legs->m_Crouching);
  t.scene.destroyNow(ceiling);
  t.steps(2);
  EXPECT_FALSE(t.legs->m_Crouching);
}

// The ground ray sees only what the runner can stand on: a ledge just below its feet holds it up
// when their layers collide, and not when the runner would pass through it (runners that pass
// through one another never stand on each other).
TEST(TorchRunnerAiCharacter, StandsOnlyOnLayersItCollidesWith) {
  struct Case {
    bool collide;
    bool grounded;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    FloorScene t;
    t.runner->setLayer(9);
    t.scene.system<engine::PhysicsWorld>().setLayersCollide(9, 10, c.collide);
    t.body->setUseGravity(false);
    t.runner->transform().setPosition(Vec3(0.f, 2.f, 0.f));
    auto* ledge = t.scene.createObject("Ledge");
    ledge->setLayer(10);
    ledge->transform().setPosition(Vec3(0.f, 1.94f, 0.f));  // its top 0.01 below the feet
    ledge->addComponent<engine::BoxCollider>(Vec3(2.f, 0.1f, 2.f));
    t.steps(3);
    EXPECT_EQ(t.legs->m_IsGrounded, c.grounded) << "layers collide: " << c.collide;
    EXPECT_NEAR(t.runner->transform().position().y, 2.f, 1e-3f);
  }
}
