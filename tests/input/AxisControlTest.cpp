// The racer's axis controls: the swipe direction of TouchControl and the floating stick of
// PlayerTouchInput, fed through the same touch and mouse input the platform writes.

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Services.h"
#include "input/PlayerTouchInput.h"
#include "input/TouchControl.h"

using engine::Vec2;

namespace {

struct AxisFixture : ::testing::Test {
  engine::MemoryServices services;
  engine::Scene scene{services.services};
  void frame() { scene.tick(1.f / 60.f); }
  engine::Input& input() { return scene.input(); }
};

struct SwipeCase {
  Vec2 delta;
  EDirect expected;
};

class TouchControlSwipe : public AxisFixture, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(TouchControlSwipe, SwipeSetsDirection) {
  auto* tc = scene.createObject("racer")->addComponent<TouchControl>();
  tc->touchDirect = EDirect::Left;  // something no case expects unless it keeps it
  const Vec2 start(540.f, 900.f);
  input().touchDown(0, start);
  frame();
  EXPECT_TRUE(tc->ifTouching);
  EXPECT_EQ(tc->GenerateInput(), Vec2(1.f, 1.f));
  input().touchUp(0, start + GetParam().delta);
  frame();
  EXPECT_FALSE(tc->ifTouching);
  EXPECT_EQ(tc->touchDirect, GetParam().expected);
  EXPECT_EQ(tc->contralFinger, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, TouchControlSwipe,
    ::testing::Values(SwipeCase{{100.f, 100.f}, EDirect::Up},       // exactly 45 degrees
                      SwipeCase{{-100.f, -100.f}, EDirect::Down},   // exactly 225 degrees
                      SwipeCase{{100.f, -100.f}, EDirect::Right},   // exactly 315 degrees
                      SwipeCase{{-100.f, 10.f}, EDirect::Left},     // about 174 degrees
                      SwipeCase{{40.f, 0.f}, EDirect::Left},        // exactly 40 pixels: unchanged
                      SwipeCase{{0.f, 41.f}, EDirect::Up}));        // just over the threshold

TEST_F(AxisFixture, SwipeStartingOutsideTheAreaStillEndsAgainstTheOldStart) {
  auto* tc = scene.createObject("racer")->addComponent<TouchControl>();
  tc->mouseStartPosition = Vec2(500.f, 500.f);
  input().touchDown(0, Vec2(50.f, 500.f));  // left 10 % of the screen: no swipe starts
  frame();
  EXPECT_FALSE(tc->ifTouching);
  EXPECT_EQ(tc->GenerateInput(), Vec2(0.f));
  input().touchUp(0, Vec2(500.f, 300.f));  // 200 below the old start
  frame();
  EXPECT_EQ(tc->touchDirect, EDirect::Down);
}

TEST_F(AxisFixture, ResetKeepsInputWhileSwipingAndClearsItAfter) {
  auto* tc = scene.createObject("racer")->addComponent<TouchControl>();
  input().mouseDown(Vec2(540.f, 900.f));
  frame();
  tc->ResetHV();
  EXPECT_EQ(tc->GenerateInput(), Vec2(1.f, 1.f));
  input().mouseUp(Vec2(700.f, 900.f));
  frame();
  EXPECT_EQ(tc->touchDirect, EDirect::Right);
  EXPECT_EQ(tc->GenerateInput(), Vec2(1.f, 1.f));  // the end keeps h and v
  tc->ResetHV();
  EXPECT_EQ(tc->GenerateInput(), Vec2(0.f));
}

TEST_F(AxisFixture, StickDragsItsAnchorAlongAndReportsSides) {
  auto* stick = scene.createObject("racer")->addComponent<PlayerTouchInput>();
  input().touchDown(3, Vec2(400.f, 800.f));
  frame();
  EXPECT_TRUE(stick->ifTouching);
  EXPECT_EQ(stick->contralFinger, 3);
  input().touchMove(3, Vec2(600.f, 800.f));  // 200 right of the anchor, level with it
  frame();
  EXPECT_LE(glm::distance(stick->mouseStartPosition, Vec2(600.f, 800.f)), 80.f + 1e-3f);
  EXPECT_GT(glm::distance(stick->mouseStartPosition, Vec2(600.f, 800.f)), 79.8f);
  EXPECT_EQ(stick->GenerateInput(), Vec2(1.f, -1.f));
  input().touchUp(3, Vec2(600.f, 800.f));
  frame();
  EXPECT_FALSE(stick->ifTouching);
  EXPECT_EQ(stick->GenerateInput(), Vec2(0.f));
}

TEST_F(AxisFixture, SecondFingerNeverTakesOverTheStick) {
  auto* stick = scene.createObject("racer")->addComponent<PlayerTouchInput>();
  input().touchDown(0, Vec2(400.f, 800.f));
  frame();
  input().touchDown(1, Vec2(300.f, 700.f));
  frame();
  EXPECT_EQ(stick->contralFinger, 0);
  EXPECT_EQ(stick->mouseStartPosition, Vec2(400.f, 800.f));
  input().touchMove(1, Vec2(100.f, 300.f));  // only the controlling finger steers
  input().touchMove(0, Vec2(410.f, 820.f));
  frame();
  EXPECT_EQ(stick->GenerateInput(), Vec2(1.f, 1.f));
  input().touchUp(1, Vec2(100.f, 300.f));
  frame();
  EXPECT_TRUE(stick->ifTouching);
}

}  // namespace
