// The turned cube, the sphere goal and the car it starts: turning only in Play on a moving finger,
// the sphere opening and winning once, only in Play, and the car that stands, drives and turns.

#include <gtest/gtest.h>

#include <cmath>

#include "core/SpineFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Vehicle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "input/TouchRotateCube.h"
#include "modes/pushbounce/BallCube.h"
#include "modes/pushbounce/HandCarControl.h"
#include "modes/pushbounce/InSphere.h"

namespace {

/// A flat floor and a four-wheeled car on it facing +z, driven by a HandCarControl.
struct CarStage {
  SpineFixture f;
  engine::GameObject* car = nullptr;
  engine::Vehicle* vehicle = nullptr;
  HandCarControl* driver = nullptr;
  std::vector<engine::GameObject*> wheels;

  CarStage() {
    f.build<TouchRotateCube>();
    engine::Scene& s = *f.scene;
    s.beginBuild();
    engine::GameObject* floor = s.createObject("Floor");
    floor->transform().setPosition({0.f, -0.5f, 0.f});
    floor->addComponent<engine::BoxCollider>(engine::Vec3(200.f, 1.f, 200.f));
    car = s.createObject("Car");
    car->transform().setPosition({0.f, 0.75f, 0.f});
    car->addComponent<engine::Rigidbody>()->setMass(300.f);
    car->addComponent<engine::BoxCollider>(engine::Vec3(1.5f, 0.3f, 3.f));
    vehicle = car->addComponent<engine::Vehicle>();
    for (int i = 0; i < 4; ++i) {
      engine::VehicleWheel w;
      w.mount = {i % 2 ? 0.8f : -0.8f, -0.1f, i < 2 ? 1.f : -1.f};
      w.front = i < 2;
      wheels.push_back(s.createObject("Wheel"));
      w.visual = wheels.back();
      vehicle->wheels.push_back(w);
    }
    driver = car->addComponent<HandCarControl>();
    s.endBuild();
  }
  engine::Vec3 at() const { return car->transform().position(); }
};

}  // namespace

TEST(BallCubeTurn, TheCubeTurnsOnlyWhilePlayingAndOnlyWhileTheFingerMoves) {
  struct Case {
    const char* name;
    GameState state;
    bool moveFinger;
    bool turns;
  };
  for (const Case& c : {Case{"Play, moving", GameState::Play, true, true}, Case{"Play, held still", GameState::Play, false, false},
                        Case{"Win, moving", GameState::Win, true, false},
                        Case{"Lost, moving", GameState::Lost, true, false}}) {
    SCOPED_TRACE(c.name);
    SpineFixture f;
    f.build<TouchRotateCube>();
    f.scene->beginBuild();
    auto* cube = f.scene->createObject("Cube")->addComponent<BallCube>();
    f.scene->endBuild();
    f.frame();
    f.gsm->gameState = c.state;
    f.input().touchDown(3, {500.f, 500.f});
    f.frame();
    const engine::Quat before = cube->transform().rotation();
    if (c.moveFinger) f.input().touchMove(3, {520.f, 490.f});  // dx 20, dy -10
    // A frame without a physics step: the controller's per-step poll would take the movement first
    // and leave the frame's own poll none.
    f.frame(0.01f);
    const engine::Quat after = cube->transform().rotation();
    if (c.turns) {
      // (0.2 x -10, -0.2 x 20, 0) degrees in world space.
      const engine::Quat expected = engine::fromEuler({-2.f, -4.f, 0.f}) * before;
      EXPECT_NEAR(std::abs(glm::dot(after, expected)), 1.f, 1e-5f);
    } else {
      EXPECT_NEAR(std::abs(glm::dot(after, before)), 1.f, 1e-6f);
    }
  }
}

TEST(InSphereGoal, TheBallOpensTheSphereWinsOnceAndStartsTheCarTwoSecondsLater) {
  for (GameState state : {GameState::Play, GameState::Lost}) {
    SCOPED_TRACE(static_cast<int>(state));
    CarStage t;
    engine::Scene& s = *t.f.scene;
    s.beginBuild();
    engine::GameObject* sphere = s.createObject("Sphere");
    sphere->transform().setPosition({0.f, 5.f, 5.f});
    sphere->addComponent<engine::MeshCollider>(std::vector<engine::Vec3>{
        {1.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {0.f, -1.f, 0.f}, {0.f, 0.f, 1.f}, {0.f, 0.f, -1.f}});
    auto* goal = sphere->addComponent<InSphere>();
    goal->meshColliderOut = sphere->addComponent<engine::SphereCollider>(1.02f);
    goal->boxCollider = sphere->addComponent<engine::BoxCollider>(engine::Vec3(0.2f));
    auto* plane = sphere->addComponent<engine::BoxCollider>(engine::Vec3(0.8f, 0.05f, 0.8f));
    plane->setCenter({0.f, 1.f, 0.f});
    goal->boxColliderUpPlane = plane;
    auto* burst = s.createObject("Burst", sphere)->addComponent<engine::ParticleSystem>();
    burst->playOnAwake = false;
    goal->particleSystem = burst;
    // Two balls landing in the same step.
    for (float x : {-0.2f, 0.2f}) {
      engine::GameObject* ball = s.createObject("Ball");
      ball->setTag("Player");
      ball->transform().setPosition({x, 6.6f, 5.f});
      ball->addComponent<engine::Rigidbody>()->setVelocity({0.f, -4.f, 0.f});
      ball->addComponent<engine::SphereCollider>(0.3f);
    }
    s.endBuild();
    t.f.frame();
    t.f.gsm->gameState = state;
    const int level = t.f.levels->leveNum();
    for (int i = 0; i < 30 && t.f.gsm->gameState == state; ++i) t.f.frame();
    if (state != GameState::Play) {
      t.f.frames(30);
      EXPECT_EQ(t.f.levels->leveNum(), level);  // a ball after the end wins nothing
      EXPECT_FALSE(goal->ifOpen);
      EXPECT_NE(sphere->getComponent<engine::MeshCollider>(), nullptr);
      continue;
    }
    ASSERT_EQ(t.f.gsm->gameState, GameState::WinPass);  // at once
    EXPECT_EQ(t.f.levels->leveNum(), level + 1);      // once, for both balls
    t.f.frame();
    EXPECT_EQ(sphere->getComponent<engine::MeshCollider>(), nullptr);
    EXPECT_EQ(sphere->getComponent<engine::SphereCollider>(), nullptr);
    EXPECT_TRUE(sphere->getComponents<engine::BoxCollider>().empty());
    EXPECT_TRUE(burst->isPlaying());
    t.f.frames(90);  // 1.8 s
    EXPECT_EQ(t.driver->v, 0.f);
    t.f.frames(15);
    EXPECT_EQ(t.driver->v, InSphere::kCarThrottle);
    EXPECT_EQ(t.f.levels->leveNum(), level + 1);
  }
}

TEST(HandCar, TheCarStandsAtZeroDrivesForwardAtHalfAndTurnsWithHorizontal) {
  {
    SCOPED_TRACE("v 0");
    CarStage t;
    t.f.frames(150);
    EXPECT_EQ(t.vehicle->wheelsOnGround(), 4);
    EXPECT_LT(glm::length(t.at() - engine::Vec3(0.f, t.at().y, 0.f)), 0.05f);
  }
  {
    SCOPED_TRACE("v 0.5 forward");
    CarStage t;
    t.f.frames(25);
    t.driver->v = 0.5f;  // throttle 0.5; the same value as foot brake is clamped to 0
    t.f.frames(150);
    EXPECT_GT(t.at().z, 2.f);
    EXPECT_LT(std::abs(t.at().x), 0.2f);
    EXPECT_GT(t.vehicle->forwardSpeed(), 0.5f);
    // The wheels follow their poses.
    EXPECT_NEAR(t.wheels[0]->transform().position().z, t.at().z + 1.f, 0.2f);
  }
  {
    SCOPED_TRACE("v 0.5, Horizontal right");
    CarStage t;
    t.f.frames(25);
    t.f.input().keyPress("Right");
    t.driver->v = 0.5f;
    t.f.frames(150);
    EXPECT_GT(t.vehicle->steerAngle(), 10.f);
    EXPECT_GT(t.at().x, 0.5f);  // curved off to the right
  }
}
