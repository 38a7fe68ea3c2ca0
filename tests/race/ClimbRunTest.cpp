// Whole climbs of `--mode climb`, as the headless runner plays them: a tap and no stroke loses at the
// first obstacle; the autoplayer's strokes carry the runner over all three.

#include <gtest/gtest.h>

#include "content/race/ClimbScene.h"
#include "core/GameStatusManager.h"
#include "core/LevelShow.h"
#include "engine/Scene.h"
#include "race/PlayerAcard.h"

namespace {

// Plays whole climbs at 60 frames a second and checks how each one ends. The helper builds the
// climb scene with or without autoplay, and time then passes only through frame() and tap(), so a
// test decides exactly how long a run lasts. The game state comes from the GameStatusManager
// singleton, while losses are counted from the analytics reports. The services are declared before
// the scene because the scene is constructed from them.
struct ClimbRun {
  engine::MemoryServices services;
  engine::Scene scene{services.services};
  PlayerAcard* racer = nullptr;

  explicit ClimbRun(bool autoplay) {
    content::SceneSettings settings;
    settings.autoplay = autoplay;
    content::buildClimbScene(scene, settings);
    racer = scene.findObjectOfType<PlayerAcard>();
  }
  void frame() { scene.tick(1.f / 60.f); }
  // Press and release fall in separate frames at the same point, so this is a tap without a
  // stroke; each call uses up two frames.
  void tap() {
    scene.input().touchDown(0, {540.f, 900.f});
    frame();
    scene.input().touchUp(0, {540.f, 900.f});
    frame();
  }
  GameState state() const { return GameStatusManager::singleton->gameState; }
  int losses() const {
    int n = 0;
    for (const auto& r : services.analytics.reports) n += r.kind == engine::AnalyticsReport::Kind::LevelFinished;
    return n;
  }
};

TEST(ClimbRun, TapWithoutStrokeIsThrownBackAtTheFirstObstacleAndLosesHalfASecondLater) {
  ClimbRun run(false);
  run.frame();
  run.tap();
  float bouncedAt = -1.f, lostAt = -1.f;
  // Gives up after 480 frames (8 s). The -1 start values mark events not yet seen, so each time is
  // noted once, at its first frame.
  for (int i = 0; i < 60 * 8 && lostAt < 0.f; ++i) {
    run.frame();
    if (bouncedAt < 0.f && run.racer->ifBounce) bouncedAt = run.scene.clock().time();
    if (run.state() == GameState::Lost) lostAt = run.scene.clock().time();
  }
  ASSERT_GT(bouncedAt, 0.f);
  ASSERT_GT(lostAt, 0.f);
  // Both times are read at frame ends, so the tolerance is just under two frames (2/60 = 0.033 s).
  EXPECT_NEAR(lostAt - bouncedAt, 0.5f, 0.03f);
  const float first = content::climbObstacles()[0].z;
  EXPECT_LT(run.racer->transform().position().z, first);
  // Another second of frames after the loss, so that a repeated report for the same run would
  // raise the count above 1.
  for (int i = 0; i < 60; ++i) run.frame();
  ASSERT_EQ(run.losses(), 1);
  const auto& report = run.services.analytics.reports.back();
  EXPECT_NEAR(report.score, LevelShow::singleton->getCompletePercent() * 100.f, 1e-3f);
  EXPECT_NEAR(report.score, 100.f * first / content::kClimbFinishZ, 5.f);
}

TEST(ClimbRun, RestartRightAfterAKnockBackStartsACleanRun) {
  ClimbRun run(false);
  run.frame();
  run.tap();
  for (int i = 0; i < 60 * 8 && !run.racer->ifBounce; ++i) run.frame();
  ASSERT_TRUE(run.racer->ifBounce);
  run.scene.runAction("restart");  // before the knock-back's loss is due
  EXPECT_EQ(run.state(), GameState::WaitPlay);
  // These 30 frames cover the half second after which the knock-back's loss would fall due; the
  // second of play below would show a late one.
  for (int i = 0; i < 30; ++i) run.frame();
  run.tap();
  ASSERT_EQ(run.state(), GameState::Play);
  for (int i = 0; i < 60; ++i) run.frame();
  EXPECT_EQ(run.state(), GameState::Play);
  EXPECT_EQ(run.losses(), 0);
  EXPECT_FALSE(run.racer->ifBounce);
  EXPECT_GT(run.racer->transform().position().z, 2.f);
}

TEST(ClimbRun, AutoplayClearsAllThreeObstaclesAndIsStillPlayingAtTheEnd) {
  ClimbRun run(true);
  const auto& obstacles = content::climbObstacles();
  const float pastLast = obstacles.back().z + obstacles.back().depth;
  for (int i = 0; i < 60 * 13; ++i) {
    run.frame();
    ASSERT_EQ(run.losses(), 0) << "at z " << run.racer->transform().position().z;
  }
  EXPECT_EQ(run.state(), GameState::Play);
  EXPECT_GT(run.racer->transform().position().z, pastLast + 2.f);
  EXPECT_GT(LevelShow::singleton->getCompletePercent(), 0.99f);
}

}  // namespace

namespace {

TEST(ClimbRun, AutoplayTapsAgainAfterARestartAndClearsTheTrackAgain) {
  ClimbRun run(true);
  for (int i = 0; i < 60 * 4; ++i) run.frame();  // past the first obstacle
  ASSERT_EQ(run.state(), GameState::Play);
  run.scene.runAction("restart");
  EXPECT_EQ(run.state(), GameState::WaitPlay);
  const auto& last = content::climbObstacles().back();
  // No tap is sent here, so leaving WaitPlay again depends on the autoplayer alone.
  for (int i = 0; i < 60 * 13; ++i) run.frame();
  EXPECT_EQ(run.state(), GameState::Play);
  EXPECT_EQ(run.losses(), 0);
  EXPECT_GT(run.racer->transform().position().z, last.z + last.depth + 2.f);
}

}  // namespace
