// The cube runner's controller and character: the forward run, the steering with its side-wall
// margin, the fall, the "Wall" loss, the run animation and the win at the finish line.

#include <gtest/gtest.h>

#include "modes/collectslice/SwordsFixture.h"
#include "race/EndLineTrigger.h"

namespace {

/// Puts a steering finger down (the level already playing) and moves it by `dx` pixels per frame.
void drag(SwordsFixture& t, const std::vector<float>& dxs, std::vector<float>* xs = nullptr) {
  engine::Vec2 p(540.f, 900.f);
  t.f.input().touchDown(1, p);
  t.f.frame();
  for (float dx : dxs) {
    p.x += dx;
    t.f.input().touchMove(1, p);
    t.f.frame();
    if (xs) xs->push_back(t.runner->transform().position().x);
  }
  t.f.input().touchUp(1, p);
  t.f.frame();
}

void placeAt(SwordsFixture& t, float x) {
  for (BaseCube* c : t.cubes) {
    engine::Vec3 p = c->transform().position();
    c->transform().setPosition({x, p.y, p.z});
  }
  engine::Vec3 p = t.runner->transform().position();
  t.runner->transform().setPosition({x, p.y, p.z});
}

}  // namespace

TEST(CubeRunner, AFingerStepSteersByItsMovementClampedTo100Pixels) {
  struct Case {
    float dx, moved;
  };
  // 100 px x 0.3 x 10 x 0.02 s = 6 units; a move of one pixel or less is none. The walls stand
  // far apart here, so that no margin bounds the move.
  for (const Case& c : {Case{250.f, 6.f}, Case{100.f, 6.f}, Case{50.f, 3.f}, Case{-250.f, -6.f}, Case{10.f, 0.6f},
                        Case{1.f, 0.f}}) {
    SCOPED_TRACE(c.dx);
    SwordsFixture t(true);
    t.leftWall->transform().setPosition({-20.f, 0.f, 0.f});
    t.rightWall->transform().setPosition({20.f, 0.f, 0.f});
    t.play();
    drag(t, {c.dx});
    EXPECT_NEAR(t.runner->transform().position().x, c.moved, 1e-4f);
    for (BaseCube* cube : t.cubes) EXPECT_NEAR(cube->transform().position().x, c.moved, 1e-4f);
  }
}

TEST(CubeRunner, SteeringIntoTheMarginSnapsTheRunnerAndLeavesTheCubes) {
  for (float side : {-1.f, 1.f}) {
    SwordsFixture t(true);
    t.play();
    placeAt(t, side * 3.5f);  // 1.5 from the wall
    drag(t, {side * 50.f});
    EXPECT_NEAR(t.runner->transform().position().x, side * 3.4f, 1e-4f);
    for (BaseCube* cube : t.cubes) EXPECT_NEAR(cube->transform().position().x, side * 3.5f, 1e-4f);
  }
}

TEST(CubeRunner, AFastDragNeverCarriesTheRunnerOrItsCubesPastTheMargin) {
  for (float side : {-1.f, 1.f}) {
    SwordsFixture t(true);
    t.play();
    placeAt(t, side * 2.5f);
    std::vector<float> xs;
    drag(t, {side * 100.f, side * 20.f, side * 100.f, side * 400.f}, &xs);
    for (float x : xs) EXPECT_LE(std::abs(x), 3.4f + 1e-4f);
    EXPECT_NEAR(xs.front(), side * 3.4f, 1e-4f);  // 6 units asked, 0.9 given
    EXPECT_NEAR(t.runner->transform().position().x, side * 3.4f, 1e-4f);
    for (BaseCube* cube : t.cubes) EXPECT_NEAR(cube->transform().position().x, side * 3.4f, 1e-4f);
  }
}

TEST(CubeRunner, RunsNineUnitsASecondOnlyWhilePlayedAndSteersOnlyThen) {
  SwordsFixture t(true);
  drag(t, {80.f});  // waiting: the first touch starts the level, and nothing moves before
  EXPECT_EQ(t.f.state(), GameState::Play);
  EXPECT_NEAR(t.runner->transform().position().x, 0.f, 1e-4f);
  const float z0 = t.runner->transform().position().z;
  t.run(1.f);  // playing, finger up: straight ahead
  EXPECT_NEAR(t.runner->transform().position().z - z0, 9.f, 0.05f);
  EXPECT_NEAR(t.runner->transform().position().x, 0.f, 1e-4f);
  for (BaseCube* cube : t.cubes) EXPECT_NEAR(cube->transform().position().z, t.runner->transform().position().z, 1e-4f);
  t.f.gsm->gameState = GameState::Lost;
  const engine::Vec3 at = t.runner->transform().position();
  drag(t, {80.f, 80.f});
  t.run(0.5f);
  EXPECT_EQ(t.runner->transform().position(), at);
}

TEST(CubeRunner, AFallFarBelowTheCourseLosesOnceAndOnlyInPlay) {
  SwordsFixture t;
  t.runner->transform().setPosition({0.f, -150.f, 0.f});
  t.f.frames(3);
  EXPECT_EQ(t.f.state(), GameState::WaitPlay);
  t.play();
  t.f.frames(5);
  EXPECT_EQ(t.f.state(), GameState::Lost);
  EXPECT_EQ(t.losses(), 1);
}

TEST(CubeRunner, TheRunAnimationFollowsPlay) {
  SwordsFixture t;
  auto* animator = t.runner->gameObject().getComponent<engine::Animator>();
  t.f.frames(2);
  EXPECT_FALSE(animator->getBool("IfRun"));
  t.play();
  t.f.frames(2);
  EXPECT_TRUE(animator->getBool("IfRun"));
  EXPECT_TRUE(animator->isInState("Running"));
  t.f.gsm->gameState = GameState::Lost;
  t.f.frames(2);
  EXPECT_FALSE(animator->getBool("IfRun"));
}

TEST(CubeRunner, AWallLosesOnlyWhilePlayed) {
  SwordsFixture t;
  engine::GameObject* wall = t.scene().createObject("Block");
  wall->setTag("Wall");
  wall->transform().setPosition({0.f, 1.f, 3.f});
  wall->addComponent<engine::BoxCollider>(engine::Vec3(2.f, 2.f, 1.f));
  t.play();
  t.run(1.f);
  EXPECT_EQ(t.f.state(), GameState::Lost);
  EXPECT_EQ(t.losses(), 1);
  // Touching it again after the loss, or after a win, reports nothing more.
  for (GameState after : {GameState::Lost, GameState::WinPass}) {
    t.f.gsm->gameState = after;
    for (int i = 0; i < 3; ++i) {
      t.runner->transform().setPosition({0.f, 0.f, -2.f});
      t.f.frames(3);
      t.runner->transform().setPosition({0.f, 0.f, 2.3f});
      t.f.frames(3);
    }
    EXPECT_EQ(t.f.state(), after);
    EXPECT_EQ(t.losses(), 1);
  }
}

TEST(CubeRunner, TheFinishLineWinsOnceWithTheCelebration) {
  SwordsFixture t(false, 4);
  engine::Scene& s = t.scene();
  s.beginBuild();
  engine::GameObject* level = s.createObject("Level");
  t.holder->transform().setParent(&level->transform());
  engine::GameObject* finish = s.createObject("Finish", level);
  finish->transform().setPosition({0.f, 1.f, 4.f});
  finish->addComponent<engine::BoxCollider>(engine::Vec3(10.f, 2.f, 0.5f))->setIsTrigger(true);
  auto* line = finish->addComponent<EndLineTrigger>();
  line->triggerBody = t.body;
  s.endBuild();
  t.play();
  t.run(1.f);
  EXPECT_TRUE(line->ifWin);
  EXPECT_EQ(t.f.state(), GameState::WinPass);
  EXPECT_EQ(t.f.levels->leveNum(), 5);
  EXPECT_TRUE(t.confetti->isPlaying());
  EXPECT_EQ(t.losses(), 0);
}
