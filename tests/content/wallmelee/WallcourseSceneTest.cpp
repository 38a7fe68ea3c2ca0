// The wall course preview, whole levels headless: the autoplayed win, the scripted loss and restart,
// the restart from a lost level's paused clock, and twenty restarts that each bring the scene back
// to where it started.

#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <string>
#include <vector>

#include "content/common/Scaffold.h"
#include "content/common/SceneRegistry.h"
#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "modes/wallmelee/BlastScript.h"
#include "modes/wallmelee/BossScript.h"
#include "modes/wallmelee/CreateWinFlatXX.h"
#include "modes/wallmelee/GameWallGroup.h"
#include "modes/wallmelee/ProtectieTrigger.h"
#include "modes/wallmelee/RodBeatAcard.h"
#include "modes/wallmelee/RodBeatAi.h"
#include "modes/wallmelee/Wall.h"
#include "modes/wallmelee/WinFlatOne.h"
#include "tests/content/wallmelee/CourseRun.h"
#include "tests/support/LongRun.h"

using namespace wallrun;

TEST(WallcourseScene, AutoplayedLevelOneIsWonOnce) {
  TAMBLO_LONG_RUN();
  Course c(true);
  size_t friends = 0;  // the most friendly runners out at once (red chasers may knock them out later)
  // Stepped by hand instead of with runUntil, so the runner count can be sampled every frame. The
  // 40 s limit ends the loop if the level never finishes.
  for (float t = 0.f; t < 40.f && c.state() != GameState::WinPass && c.state() != GameState::Lost; t += 1.f / 60.f) {
    c.frames(1);
    friends = std::max(friends, c.live<RodBeatAi>().size());
  }
  EXPECT_EQ(c.states, (std::vector<std::string>{"WaitPlay", "Play", "Win", "WinPass"}));
  EXPECT_EQ(c.probe.level(), 2);
  // A win files no LevelFinished report; in these tests only a loss does.
  EXPECT_EQ(c.reports(Kind::LevelFinished), 0);
  EXPECT_TRUE(c.towerLit);
  for (Wall* w : c.live<Wall>()) EXPECT_TRUE(w->IfBlast);
  EXPECT_GE(friends, 2u);
  EXPECT_TRUE(BossScript::singleston->ifColliceWinFlat);
  c.seconds(2.f);
  EXPECT_EQ(c.probe.level(), 2);  // raised once
}

// Autoplay is off, so one tap starts each run and nothing steers after it. The L key brings on the
// loss, and the second run must win unsteered.
TEST(WallcourseScene, TapLoseReturnTapThenWins) {
  TAMBLO_LONG_RUN();
  Course c(false);
  c.seconds(0.5f);
  c.tap();
  c.seconds(1.5f);
  c.key("L");
  ASSERT_TRUE(c.runUntil({GameState::Lost}, 3.f));
  c.seconds(1.f);
  c.key("Return");
  EXPECT_EQ(c.state(), GameState::WaitPlay);
  c.seconds(0.5f);
  c.tap();
  ASSERT_TRUE(c.runUntil({GameState::WinPass}, 40.f));
  // One list covers both runs; the second WaitPlay shows that Return went back to the start
  // without building a new Course.
  EXPECT_EQ(c.states, (std::vector<std::string>{"WaitPlay", "Play", "Lost", "WaitPlay", "Play", "Win", "WinPass"}));
  // The single report comes from the loss, so the win that follows must not add another. It names
  // level 1 because the level is raised only by the later win.
  ASSERT_EQ(c.reports(Kind::LevelFinished), 1);
  for (const auto& r : c.services.analytics.reports)
    if (r.kind == Kind::LevelFinished) {
      EXPECT_EQ(r.score, 50.f);
      EXPECT_EQ(r.level, "1");
    }
  EXPECT_EQ(c.probe.level(), 2);
}

TEST(WallcourseScene, RestartFromALostLevelsPausedClockRebuildsTheCourse) {
  Course c(false, 3, 2);
  c.seconds(0.5f);
  c.tap();
  c.seconds(1.2f);  // past the first wall
  ASSERT_GT(c.live<RodBeatAi>().size(), 0u);
  c.key("L");
  ASSERT_TRUE(c.runUntil({GameState::Lost}, 3.f));
  // A lost level stops the clock, so the restart has to work at time scale 0 and set it back to 1.
  EXPECT_EQ(c.scene.clock().timeScale(), 0.f);
  // Handles rather than raw pointers: a handle tests false once its object is gone, whereas a
  // pointer would dangle after the restart.
  std::vector<engine::Handle<engine::GameObject>> old;
  for (GameWallGroup* g : c.live<GameWallGroup>()) old.emplace_back(&g->gameObject());
  // Runs the action directly instead of pressing Return, so the state and time scale are checked
  // before any further frame is ticked.
  ASSERT_TRUE(c.scene.runAction(content::kRestartAction));
  EXPECT_EQ(c.state(), GameState::WaitPlay);
  EXPECT_EQ(c.scene.clock().timeScale(), 1.f);
  // Nine frames, in which the old groups must go and five new ones be laid out.
  c.seconds(0.15f);
  std::vector<GameWallGroup*> fresh = c.live<GameWallGroup>();
  ASSERT_EQ(fresh.size(), 5u);
  for (const auto& h : old) EXPECT_FALSE(h);  // the old course is gone
  for (GameWallGroup* g : fresh) EXPECT_FALSE(g->gameObject().getComponentInChildren<Wall>()->IfBlast);
  EXPECT_TRUE(c.live<RodBeatAi>().empty());
  RodBeatAcard* fighter = c.scene.findObjectOfType<RodBeatAcard>();
  // Nobody has tapped yet, so the fighter must still stand at its starting position, within a
  // thousandth of a unit.
  EXPECT_LT(glm::length(fighter->transform().position() - fighter->oriPosition), 1e-3f);
  // Another tap plays the fresh course.
  c.seconds(0.2f);
  c.tap();
  EXPECT_EQ(c.state(), GameState::Play);
}

TEST(WallcourseScene, TwentyRestartsComeBackToTheBaseline) {
  TAMBLO_LONG_RUN();
  Course c(true, 1, 5);
  Baseline base;
  c.seconds(0.2f);
  // Round 0 records the baseline before any restart; the later rounds are compared with it.
  base.check(c, 0);
  int wins = 0, losses = 0;
  for (int round = 1; round <= 20; ++round) {
    // The autoplayer starts each level itself, so no tap is sent; two seconds is the limit for it
    // to do so.
    ASSERT_TRUE(c.runUntil({GameState::Play}, 2.f)) << "round " << round;
    if (round % 2 == 0) {  // every other level the fighter falls, at a different point each time
      // The wait varies with the round: 2 % 7 gives 1.1 s, round 8 gives 0.8 s, round 14 gives 0.5
      // s and round 6 gives 2.3 s. Restarts are thus tried with the course in different stages of
      // destruction.
      c.seconds(0.3f * static_cast<float>(round % 7) + 0.5f);
      c.key("L");
    }
    ASSERT_TRUE(c.runUntil({GameState::WinPass, GameState::Lost}, 60.f)) << "round " << round;
    (c.state() == GameState::WinPass ? wins : losses) += 1;
    c.seconds(0.5f);
    c.key("Return");
    ASSERT_EQ(c.state(), GameState::WaitPlay) << "round " << round;
    // Gives the restarted course nine frames to settle, since check expects five live groups and
    // no runners or blasts left over.
    c.seconds(0.15f);
    base.check(c, round);
  }
  // The ten odd rounds must be won and the ten even ones lost. An autoplayer that fails a level,
  // or a fall that does not register, upsets both counts.
  EXPECT_EQ(wins, 10);
  EXPECT_EQ(losses, 10);
}
