/*
 * Drives the game's state machine and the managers around it: starting, losing, winning,
 * restarting and pausing, with the reports and stored level that go with them. Many tests write
 * the state directly and then step a frame, because the panels and displays read the state when
 * they are updated and are not told of a change. A report of the level's start is already there
 * once the scene is built, so report counts begin at one start rather than zero.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "core/LevelManagerPub.h"
#include "engine/Log.h"
#include "input/TapMyInput.h"
#include "core/SpineFixture.h"

using engine::AnalyticsReport;
using Kind = engine::AnalyticsReport::Kind;

// No frame is stepped here: the level and its start report must be in place as soon as the build
// ends.
TEST(GameSpine, FreshStoreStartsAtLevelOneAndReportsTheStartAtCreation) {
  SpineFixture f;
  f.build<TapMyInput>();
  EXPECT_EQ(f.levels->leveNum(), 1);
  EXPECT_EQ(f.state(), GameState::WaitPlay);
  ASSERT_EQ(f.services.analytics.reports.size(), 1u);
  EXPECT_EQ(f.services.analytics.reports[0].kind, Kind::LevelStarted);
  EXPECT_EQ(f.services.analytics.reports[0].level, "1");
}

// Spaces are dropped from the product name and a fixed suffix is added for each value. Stored
// progress is found by these exact strings, so a changed suffix would make players' saved levels
// and coins unreachable.
TEST(GameSpine, KeysDeriveFromTheProductNameWithoutSpaces) {
  KeyName k = KeyName::Of("My Game");
  EXPECT_EQ(k.gameName, "MyGame");
  EXPECT_EQ(k.levelnumkey, "MyGamelevelnumkey");
  EXPECT_EQ(k.levelhintkey, "MyGamelevelhintkey");
  EXPECT_EQ(k.goldnumkey, "MyGameZingdartgoldnumkey");

  SpineFixture f;
  // The name has to be set before build, which already uses the derived key to store the level.
  f.services.services.productName = "My Game";
  f.build<TapMyInput>(4);
  EXPECT_EQ(f.levels->leveNum(), 4);
  f.levels->levelAddOne();
  EXPECT_EQ(f.services.store.getInt("MyGamelevelnumkey", 0), 5);
  EXPECT_FALSE(f.services.store.hasKey("Tamblolevelnumkey"));
}

// The first report comes from building the scene and the second from the tap, both with the stored
// level 12.
TEST(GameSpine, StartingALevelReportsItTwiceWithTheSameLevel) {
  SpineFixture f;
  f.build<TapMyInput>(12);
  f.tapTouch();
  EXPECT_EQ(f.state(), GameState::Play);
  ASSERT_EQ(f.services.analytics.reports.size(), 2u);
  for (const auto& r : f.services.analytics.reports) {
    EXPECT_EQ(r.kind, Kind::LevelStarted);
    EXPECT_EQ(r.level, "12");
  }
}

// The report's score is the slider's fraction as a percentage, so 0.37 becomes 37. DieDeal reports
// on each call, even when the state is already Lost.
TEST(GameSpine, EachLossReportsWithTheSliderAsScore) {
  SpineFixture f;
  f.build<TapMyInput>(3);
  f.frame();
  f.show->SetSliderValue(0.37f);
  f.levels->DieDeal();
  f.levels->DieDeal();
  EXPECT_EQ(f.state(), GameState::Lost);
  ASSERT_EQ(f.countReports(Kind::LevelFinished), 2);
  const AnalyticsReport& r = f.services.analytics.reports.back();
  EXPECT_FALSE(r.won);
  EXPECT_NEAR(r.score, 37.f, 1e-4f);
  EXPECT_EQ(r.level, "3");
  EXPECT_EQ(f.scene->clock().timeScale(), 1.f);  // a loss does not pause
}

TEST(GameSpine, WinDanceAndWinPassMoveOnlyFromWin) {
  SpineFixture f;
  f.build<TapMyInput>();
  // Tries the numeric state values 0 to 6 in turn, so a state that should refuse the change is
  // tested as well as Win.
  for (int s = 0; s <= 6; ++s) {
    const auto from = static_cast<GameState>(s);
    f.gsm->gameState = from;
    f.gsm->SetGameWinDance();
    EXPECT_EQ(f.state(), from == GameState::Win ? GameState::WinDance : from) << GameStateName(from);
    // The state is set again because the call before may have moved it from Win to WinDance, and
    // the second transition must start from the same state.
    f.gsm->gameState = from;
    f.gsm->SetGameWinWinPass();
    EXPECT_EQ(f.state(), from == GameState::Win ? GameState::WinPass : from) << GameStateName(from);
  }
}

TEST(GameSpine, CommonWinShowsTheWinScreenAndRaisesTheStoredLevelOnce) {
  SpineFixture f;
  f.build<TapMyInput>(7);
  f.frame();
  f.gsm->GameWin();
  // A single frame after GameWin is enough to reach WinPass, and the level goes from 7 to 8, not
  // further.
  f.frame();
  EXPECT_EQ(f.state(), GameState::WinPass);
  EXPECT_EQ(f.levels->leveNum(), 8);
  EXPECT_TRUE(f.shown("WinMsg"));
  EXPECT_TRUE(f.shown("Next"));
  EXPECT_FALSE(f.shown("LoseMsg"));
  EXPECT_EQ(f.countReports(Kind::LevelFinished), 0);  // wins are not reported
}

TEST(GameSpine, EndScreenFollowsTheState) {
  SpineFixture f;
  f.build<TapMyInput>();
  f.frame();
  EXPECT_FALSE(f.shown("WinMsg") || f.shown("LoseMsg") || f.shown("Next"));
  f.gsm->gameState = GameState::Lost;
  f.frame();
  EXPECT_TRUE(f.shown("LoseMsg"));
  EXPECT_TRUE(f.shown("Next"));
  EXPECT_FALSE(f.shown("WinMsg"));
  f.gsm->gameState = GameState::WaitPlay;
  f.frame();
  EXPECT_FALSE(f.shown("WinMsg") || f.shown("LoseMsg") || f.shown("Next"));
  // Win alone shows nothing until the winner calls WinSHow.
  f.gsm->gameState = GameState::Win;
  // Win is followed by a dance or a flight in some modes, so the screen must wait for an explicit
  // request and not appear with the state.
  f.frame();
  EXPECT_FALSE(f.shown("WinMsg") || f.shown("LoseMsg") || f.shown("Next"));
  f.end->WinSHow();
  f.frame();
  EXPECT_TRUE(f.shown("WinMsg"));
}

TEST(GameSpine, RestartAfterALossResumesTheClockAndLocksTapToStart) {
  SpineFixture f;
  f.build<TapMyInput>();
  // Puts the scene in the worst case for a restart: a game begun, the victory sound's lock set, a
  // loss dealt and the clock stopped. ReStartLevel has to undo all of it by itself.
  f.tapTouch();
  f.audio->PlayVictory();
  f.levels->DieDeal();
  f.gsm->StopGame();
  f.frame();
  f.levels->ReStartLevel();
  EXPECT_EQ(f.scene->clock().timeScale(), 1.f);
  EXPECT_EQ(f.state(), GameState::WaitPlay);
  EXPECT_FALSE(f.audio->playWin);
  // A tap 0.1 s later begins an ordinary gesture instead of starting the game.
  f.frames(4);
  f.input().touchDown(0, {100.f, 100.f});
  f.frame();
  EXPECT_EQ(f.state(), GameState::WaitPlay);
  // The touch is not swallowed by the lock: it reaches the gesture controller, and only the start
  // of the game is withheld.
  EXPECT_TRUE(f.pub->ifTouching);
  f.input().touchUp(0, {100.f, 100.f});
  // Together with the five frames before, about 0.3 s have now passed since the restart; the lock
  // is over and the next tap starts the game.
  f.frames(10);
  f.tapTouch();
  EXPECT_EQ(f.state(), GameState::Play);
}

TEST(GameSpine, DelayedDeathWaitsGameTime) {
  SpineFixture f;
  f.build<TapMyInput>();
  f.frame();
  f.levels->DelayDie(1.f);
  // 40 frames are 0.8 s of the 1 s delay. The 100 frames that follow run with the clock stopped
  // and count for nothing, and the last 12 bring the game time to 1.04 s, just past the delay.
  f.frames(40);
  f.gsm->StopGame();
  f.frames(100);
  EXPECT_EQ(f.state(), GameState::WaitPlay);
  f.gsm->ResumeGame();
  f.frames(12);
  EXPECT_EQ(f.state(), GameState::Lost);
  EXPECT_EQ(f.countReports(Kind::LevelFinished), 1);
}

TEST(GameSpine, ClickStartNowOutsideWaitPlayDoesNothing) {
  SpineFixture f;
  f.build<TapMyInput>();
  f.frame();
  for (GameState s : {GameState::Play, GameState::Lost, GameState::DirectPlay, GameState::Win, GameState::WinPass}) {
    f.gsm->gameState = s;
    EXPECT_FALSE(f.tap->ClickStartNow());
    EXPECT_EQ(f.state(), s);
  }
  // The one report is the start sent when the scene was built; the refused clicks added none.
  EXPECT_EQ(f.countReports(Kind::LevelStarted), 1);
}

TEST(GameSpine, StartPanelHidesOutsideWaitPlayAndIsShownAgainOnRequest) {
  SpineFixture f;
  f.build<TapMyInput>();
  f.frame();
  EXPECT_TRUE(f.tap->gameObject().activeSelf());
  f.gsm->gameState = GameState::Lost;
  f.frame();
  EXPECT_FALSE(f.tap->gameObject().activeSelf());
  EXPECT_FALSE(f.playImage->activeSelf());
  // The panel checks the state in its own update, which does not run while it is inactive.
  // Returning to WaitPlay is therefore not enough, and whoever restarts the game must ask for the
  // panel through StartShowAndEndSHowDeal.
  f.gsm->gameState = GameState::WaitPlay;
  f.frame();
  EXPECT_FALSE(f.tap->gameObject().activeSelf());  // a hidden panel does not check again
  f.gsm->StartShowAndEndSHowDeal();
  f.frame();
  EXPECT_TRUE(f.tap->gameObject().activeSelf());
  EXPECT_TRUE(f.playImage->activeSelf());
}

TEST(GameSpine, SliderIsClamped) {
  SpineFixture f;
  f.build<TapMyInput>();
  // Values outside 0 to 1 are pulled to the nearer end: -0.5 becomes 0 and 1.7 becomes 1.
  for (auto [in, out] : {std::pair{-0.5f, 0.f}, {1.7f, 1.f}, {0.25f, 0.25f}, {0.f, 0.f}}) {
    f.show->SetSliderValue(in);
    EXPECT_FLOAT_EQ(f.show->getCompletePercent(), out);
  }
}

TEST(GameSpine, LevelDisplayReadsTheStoredLevelAndShowsOnceTheLevelIsOver) {
  // A stored value of 0 makes build leave the key unset, so the first case covers a fresh store,
  // shown as level 1 with 2 next.
  for (auto [stored, now, next] : {std::tuple{0, "1", "2"}, {7, "7", "8"}}) {
    SpineFixture f;
    f.build<TapMyInput>(stored);
    f.frame();
    EXPECT_EQ(f.nowText->text, now);
    EXPECT_EQ(f.nextText->text, next);
    EXPECT_FALSE(f.show->nowLevel->activeSelf());
    for (GameState s : {GameState::Lost, GameState::Win, GameState::WinDance, GameState::WinPass}) {
      f.gsm->gameState = s;
      f.frame();
      EXPECT_TRUE(f.show->nowLevel->activeSelf() && f.show->nextLevel->activeSelf() &&
                  f.show->slider->gameObject().activeSelf());
    }
    // Going back to Play must hide the display again, so its visibility follows the state both
    // ways.
    f.gsm->gameState = GameState::Play;
    f.frame();
    EXPECT_FALSE(f.show->slider->gameObject().activeSelf());
  }
}

TEST(GameSpine, LogGoesQuietWhenTheSceneStartsButErrorsAreKept) {
  // The log is switched on first, so that finding it off after the build proves the scene did it.
  // Its settings are global and outlive the fixture.
  engine::log::setEnabled(true);
  engine::log::clearErrors();
  SpineFixture f;
  f.build<TapMyInput>();
  EXPECT_FALSE(engine::log::enabled());
  engine::log::setQuietErrors(true);
  engine::log::error("kept");
  engine::log::setQuietErrors(false);
  EXPECT_EQ(engine::log::errors().back(), "kept");
}

TEST(GameSpine, LevelManagerPubSharesTheLevelAndResets) {
  SpineFixture f;
  f.build<TapMyInput>(5);
  auto* pub = f.scene->createObject("Pub")->addComponent<LevelManagerPub>();
  EXPECT_EQ(pub->leveNum(), 5);
  // The level is raised through one manager and read through the other, which shows that neither
  // keeps a private copy.
  pub->levelAddOne();
  EXPECT_EQ(f.levels->leveNum(), 6);
  f.audio->PlayFireWorks();
  f.gsm->gameState = GameState::Lost;
  f.gsm->StopGame();
  pub->PubReset();
  EXPECT_EQ(f.state(), GameState::WaitPlay);
  EXPECT_EQ(f.scene->clock().timeScale(), 1.f);
  EXPECT_FALSE(f.audio->playWin);
}

TEST(GameSpine, ManagersLeaveTheirSingleInstancesWithTheScene) {
  {
    // The inner scope destroys the fixture, and the scene with it, before the checks. The static
    // pointers must be cleared by then, or the next scene in the process would start with pointers
    // to dead objects.
    SpineFixture f;
    f.build<TapMyInput>();
    EXPECT_EQ(GameStatusManager::singleton, f.gsm);
    EXPECT_EQ(LevelManager::singleston, f.levels);
  }
  EXPECT_EQ(GameStatusManager::singleton, nullptr);
  EXPECT_EQ(LevelManager::singleston, nullptr);
  EXPECT_EQ(TapStartShow::singleton, nullptr);
  EXPECT_EQ(EndSHowUi::singleton, nullptr);
  EXPECT_EQ(InputManager::singleton, nullptr);
  EXPECT_EQ(AudioManager::singleton, nullptr);
}
