// The rod-beat game, whole levels headless: the autoplayed win, a run nobody steers (its rod empties
// on the walls: one loss), the restart after it, and twenty restarts that each bring the scene back
// to where it started.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/wallmelee/RodbeatAutoPlayer.h"
#include "engine/render/Labels.h"
#include "modes/learned/TorchRunnerAiPersonControl.h"
#include "modes/wallmelee/LongWeapon.h"
#include "tests/content/wallmelee/CourseRun.h"
#include "tests/support/LongRun.h"

using namespace wallrun;

TEST(RodbeatScene, IsAMenuCardAndThePreviewIsNot) {
  const content::SceneEntry* rodbeat = content::findScene("rodbeat");
  ASSERT_NE(rodbeat, nullptr);
  EXPECT_EQ(rodbeat->title, "Rod Fighter");
  EXPECT_EQ(rodbeat->hint, "Drag to grab rods, smash walls");
  ASSERT_NE(content::findScene("wallcourse"), nullptr);
  EXPECT_TRUE(content::findScene("wallcourse")->title.empty());
}

TEST(RodbeatScene, AutoplayedLevelOneIsWonOnceWithARodGrownFromPiles) {
  TAMBLO_LONG_RUN();
  Course c(true, 0, 1, "rodbeat");
  RodBeatAcard* fighter = c.scene.findObjectOfType<RodBeatAcard>();
  ASSERT_NE(fighter, nullptr);
  EXPECT_FALSE(fighter->IfAi);
  int most = 0;
  bool collected = false;
  size_t chasers = 0, knockedOut = 0;
  for (float t = 0.f; t < 40.f && c.state() != GameState::WinPass && c.state() != GameState::Lost; t += 1.f / 60.f) {
    c.frames(1);
    most = std::max(most, static_cast<int>(fighter->Rod()->GetLevelNum()));
    for (CollectStacks* p : c.live<CollectStacks>()) collected = collected || p->ifCollect;
    chasers = std::max(chasers, c.live<BadAi>().size());
    size_t down = 0;
    for (TorchRunnerAiPersonControl* r : c.live<TorchRunnerAiPersonControl>()) down += r->ifDie;
    knockedOut = std::max(knockedOut, down);
  }
  EXPECT_EQ(c.states, (std::vector<std::string>{"WaitPlay", "Play", "Win", "WinPass"}));
  EXPECT_EQ(c.probe.level(), 2);
  EXPECT_EQ(c.reports(Kind::LevelFinished), 0);
  EXPECT_TRUE(collected);
  EXPECT_GT(most, LongWeapon::kStartLevel);  // it grew beyond its start
  for (Wall* w : c.live<Wall>()) EXPECT_TRUE(w->IfBlast);
  EXPECT_GE(c.live<RodBeatAi>().size(), 2u);
  // Red chasers came out of the walls too, and every runner is a learned agent running its fallback.
  EXPECT_GE(chasers, 1u);
  for (TorchAiAgent* agent : c.live<TorchAiAgent>()) EXPECT_GT(agent->decisions(), 0);
  EXPECT_EQ(c.live<TorchAiAgent>().size(), c.live<RodBeatAi>().size() + c.live<BadAi>().size());
  // The rod's number above the fighter reads its level.
  engine::GameObject* label = fighter->gameObject().findChild("RodLevel");
  ASSERT_NE(label, nullptr);
  c.frames(1);
  EXPECT_EQ(label->getComponent<engine::TextLabel>()->text, std::to_string(fighter->Rod()->GetLevelNum()));
  // Knocked: a weak rod moves it less than half a unit, a long one throws it away from the fighter;
  // it never ends nearer to the fighter than half a unit. The win still ends where it rests.
  EXPECT_GT(BossScript::singleston->LocalForward(), -0.5f);
  c.seconds(2.f);
  EXPECT_EQ(c.probe.level(), 2);  // raised once
}

TEST(RodbeatScene, ARunNobodySteersLosesOnceThenReturnAndATapPlayAgain) {
  TAMBLO_LONG_RUN();
  Course c(false, 0, 1, "rodbeat");
  c.seconds(0.5f);
  c.tap();
  ASSERT_TRUE(c.runUntil({GameState::Lost, GameState::WinPass}, 30.f));
  EXPECT_EQ(c.states, (std::vector<std::string>{"WaitPlay", "Play", "Lost"}));
  ASSERT_EQ(c.reports(Kind::LevelFinished), 1);
  for (const auto& r : c.services.analytics.reports)
    if (r.kind == Kind::LevelFinished) {
      EXPECT_FALSE(r.won);
      EXPECT_EQ(r.score, 50.f);
      EXPECT_EQ(r.level, "1");
    }
  EXPECT_EQ(c.probe.level(), 1);
  c.seconds(1.f);
  EXPECT_EQ(c.reports(Kind::LevelFinished), 1);
  c.key("Return");
  EXPECT_EQ(c.state(), GameState::WaitPlay);
  RodBeatAcard* fighter = c.scene.findObjectOfType<RodBeatAcard>();
  EXPECT_EQ(fighter->Rod()->GetLevelNum(), LongWeapon::kStartLevel);  // a retry as strong as the first try
  c.seconds(0.5f);
  c.tap();
  EXPECT_EQ(c.state(), GameState::Play);
  c.seconds(1.f);
  EXPECT_EQ(c.reports(Kind::LevelFinished), 1);
}

TEST(RodbeatScene, TwentyRestartsComeBackToTheBaseline) {
  TAMBLO_LONG_RUN();
  Course c(true, 1, 5, "rodbeat");
  auto* bot = c.scene.findObjectOfType<content::RodbeatAutoPlayer>();
  ASSERT_NE(bot, nullptr);
  Baseline base;
  c.seconds(0.2f);
  base.check(c, 0);
  int losses = 0;
  for (int round = 1; round <= 20; ++round) {
    // Every other level the bot lets go and the fighter runs straight into the walls.
    bot->setEnabled(round % 2 == 1);
    if (round % 2 == 0) {
      c.seconds(0.5f);
      c.tap();
    }
    ASSERT_TRUE(c.runUntil({GameState::Play}, 2.f)) << "round " << round;
    ASSERT_TRUE(c.runUntil({GameState::WinPass, GameState::Lost}, 60.f)) << "round " << round;
    losses += c.state() == GameState::Lost;
    c.seconds(0.3f * static_cast<float>(round % 4));  // the restart lands at different moments
    c.key("Return");
    ASSERT_EQ(c.state(), GameState::WaitPlay) << "round " << round;
    c.seconds(0.15f);
    base.check(c, round);
  }
  EXPECT_GE(losses, 10);
}
