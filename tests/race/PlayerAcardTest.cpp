// The racer's loss checks, knock-back, step jump onto drawn steps, bag-paid jump and rank label.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing/DrawStep.h"
#include "engine/GameObject.h"
#include "engine/render/Labels.h"
#include "engine/render/ParticleSystem.h"
#include "engine/animation/Animator.h"
#include "race/BagManager.h"
#include "race/EScript.h"
#include "content/race/RacePieces.h"
#include "race/RaceFixture.h"

using engine::Vec3;

namespace {

struct LossCase {
  const char* tag;
  Vec3 position;
  Vec3 velocity;
  int losses;
};

class RacerLoss : public ::testing::TestWithParam<LossCase> {};

TEST_P(RacerLoss, OnlyThePlayerLosesByFallingOrLeavingTheTrack) {
  RaceFixture r;
  r.runner->setTag(GetParam().tag);
  r.play();
  r.frame();
  r.f.show->SetSliderValue(0.37f);
  r.runner->transform().setPosition(GetParam().position);
  r.body->setVelocity(GetParam().velocity);
  r.frames(2);
  EXPECT_EQ(r.losses(), GetParam().losses);
  if (GetParam().losses) {
    EXPECT_EQ(r.state(), GameState::Lost);
    EXPECT_EQ(r.scene().clock().timeScale(), 0.f);  // the game clock stops
    EXPECT_NEAR(r.f.services.analytics.reports.back().score, 37.f, 1e-3f);
    r.frames(30);
    EXPECT_EQ(r.losses(), 1);
  } else {
    EXPECT_EQ(r.state(), GameState::Play);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RacerLoss,
    ::testing::Values(LossCase{"Player", {2.7f, 0.f, 5.f}, {}, 1},            // off the right side
                      LossCase{"Player", {-2.7f, 0.f, 5.f}, {}, 1},           // off the left side
                      LossCase{"AiPlayer", {2.7f, 0.f, 5.f}, {}, 0},          // an opponent: nothing
                      LossCase{"Player", {0.f, -3.f, 80.f}, {0.f, -16.f, 0.f}, 1},  // falling fast, low
                      LossCase{"Player", {0.f, -3.f, 80.f}, {0.f, -9.f, 0.f}, 0},   // low but slow
                      LossCase{"AiPlayer", {0.f, -3.f, 80.f}, {0.f, -16.f, 0.f}, 0}));

TEST(Racer, KnockBackLosesHalfASecondLaterWithOneReport) {
  RaceFixture r;
  r.play();
  r.seconds(0.5f);
  r.draw->MoveInputAction(Vec3(300.f, 600.f, 0.f));  // a stroke in progress is cleared by the knock-back
  ASSERT_EQ(r.draw->stairList.size(), 1u);
  r.racer->PlayerBounceForce();
  EXPECT_TRUE(r.racer->ifBounce);
  EXPECT_TRUE(r.draw->stairList.empty());
  r.frame();
  EXPECT_GT(r.body->velocity().x, 7.f);
  EXPECT_GT(r.body->velocity().y, 3.f);
  r.seconds(0.4f);
  EXPECT_EQ(r.state(), GameState::Play);  // still on the track, still playing
  EXPECT_EQ(r.losses(), 0);
  r.seconds(0.12f);
  EXPECT_EQ(r.state(), GameState::Lost);
  EXPECT_EQ(r.losses(), 1);
}

TEST(Racer, ASecondKnockBackDoesNotPostponeTheLoss) {
  RaceFixture r;
  r.play();
  r.seconds(0.3f);
  r.racer->PlayerBounceForce();
  r.seconds(0.3f);
  r.racer->PlayerBounceForce();
  r.seconds(0.22f);  // 0.52 s after the first, 0.22 s after the second
  EXPECT_EQ(r.state(), GameState::Lost);
  r.seconds(0.5f);
  EXPECT_EQ(r.losses(), 1);
}

/// Yaw of the racer's forward direction, degrees.
float yawOf(const RaceFixture& r) {
  const Vec3 f = r.runner->transform().forward();
  return std::atan2(f.x, f.z) * 180.f / std::numbers::pi_v<float>;
}

// An obstacle met on the track, as the bounce sensor's rays see it: the racer is thrown aside and
// off the track, and spins while thrown.
TEST(Racer, KnockBackThrowsTheRacerAsideOffTheTrackSpinning) {
  RaceFixture r;
  r.runner->setTag("AiPlayer");  // an opponent: no loss stops the clock while it flies
  r.block("Bumper", Vec3(0.f, 0.5f, 3.f), Vec3(3.f, 1.f, 0.3f), content::kObstacleLayer);
  r.play();
  for (int i = 0; i < 200 && !r.racer->ifBounce; ++i) r.frame();
  ASSERT_TRUE(r.racer->ifBounce);
  r.frame();  // the next physics step takes the throw
  const Vec3 v = r.body->velocity();
  EXPECT_NEAR(v.x, PlayerAcard::kBounceRight, 0.5f);
  EXPECT_NEAR(v.y, PlayerAcard::kBounceUp, 0.6f);
  // The angle swept in 0.5 s: the reversed move turns at pi x 180 degrees per second per radian.
  float swept = 0.f, yaw = yawOf(r);
  for (int i = 0; i < 25; ++i) {
    r.frame();
    const float now = yawOf(r);
    float d = now - yaw;
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    swept += d;
    yaw = now;
  }
  EXPECT_GT(std::abs(swept), 0.9f * 565.f * 0.5f) << "spins one way round";
  // It lands near the edge and, once the throw is over, runs on the way it faces: off the track.
  float maxX = 0.f;
  for (int i = 0; i < 50; ++i, r.frame()) maxX = std::max(maxX, std::abs(r.pos().x));
  EXPECT_GT(maxX, content::kTrackHalfWidth);
}

TEST(Racer, KnockBackLosesNothingOnceTheRaceIsWonOrForAnOpponent) {
  RaceFixture won;
  won.play();
  won.seconds(0.3f);
  won.racer->PlayerBounceForce();
  won.seconds(0.2f);
  won.f.gsm->gameState = GameState::Win;
  won.seconds(0.6f);
  EXPECT_EQ(won.losses(), 0);
  EXPECT_EQ(won.state(), GameState::Win);

  RaceFixture ai;
  ai.runner->setTag("AiPlayer");
  ai.play();
  ai.seconds(0.3f);
  ai.racer->PlayerBounceForce();
  ai.seconds(0.6f);
  EXPECT_EQ(ai.losses(), 0);
  EXPECT_TRUE(ai.racer->ifBounce);
}

/// Highest upward speed of the runner over `seconds`.
float topRise(RaceFixture& r, float seconds) {
  float top = -1e9f;
  for (int i = 0; i < static_cast<int>(seconds / RaceFixture::kFrame); ++i) {
    r.frame();
    top = std::max(top, r.body->velocity().y);
  }
  return top;
}

TEST(Racer, TouchingTheFrontStepGivesAStepJump) {
  RaceFixture r;
  r.play();
  r.frame();
  r.scene().instantiate(*r.draw->PrintTemplate, Vec3(0.f, 0.f, 1.2f), engine::kIdentity);
  EXPECT_GT(topRise(r, 0.6f), 0.8f * r.motor->m_JumpPower);
}

TEST(Racer, WithNoStepAheadOfTheStartTouchingOneGivesNoJump) {
  RaceFixture r;
  r.frame();  // the racer takes its start place first
  r.runner->transform().setPosition(Vec3(0.f, 0.f, -4.f));
  r.play();
  r.scene().instantiate(*r.draw->PrintTemplate, Vec3(0.f, 0.f, -2.8f), engine::kIdentity);
  EXPECT_LT(topRise(r, 0.6f), 0.5f * r.motor->m_JumpPower);
  EXPECT_EQ(PlayerAcard::GetTheFrontSteps(r.scene()), nullptr);
}

TEST(Racer, BagPaidJumpNeedsABullet) {
  RaceFixture r;
  r.play();
  r.seconds(0.3f);
  auto* bag = r.scene().createObject("Bag", r.runner)->addComponent<BagManager>();
  r.racer->bagManager = bag;
  r.racer->BulletsJump();
  EXPECT_LT(r.body->velocity().y, 1.f);
  bag->bulletsNum = 1;
  r.runner->transform().setPosition(Vec3(0.4f, 0.f, r.pos().z));
  r.racer->BulletsJump();
  EXPECT_EQ(bag->bulletsNum, 0);
  EXPECT_EQ(r.body->velocity().y, r.motor->m_JumpPower);
  EXPECT_EQ(r.pos().x, 0.f);  // back in the lane centre
}

TEST(Racer, RankLabelShowsOrderPlusOne) {
  RaceFixture r;
  auto* label = r.runner->findChild("Rank")->getComponent<engine::TextLabel>();
  r.frame();
  EXPECT_EQ(label->text, "0");  // unranked
  r.racer->playerOrder = 2;
  r.frame();
  EXPECT_EQ(label->text, "3");
}

TEST(Racer, LowestTouchingStepTopAndTheEmptyList) {
  EXPECT_EQ(PlayerAcard::GetLowStairPosition({}), Vec3(0.f));
  EXPECT_EQ(PlayerAcard::GetLowStairPosition({{0, 2, 1}, {0, 1, 2}, {0, 1, 3}}), Vec3(0, 1, 2));
}

}  // namespace

namespace {

/// A swipe with the mouse from `a` to `b` over two frames.
void swipe(RaceFixture& r, engine::Vec2 a, engine::Vec2 b) {
  r.f.input().mouseDown(a);
  r.frame();
  r.f.input().mouseUp(b);
  r.frame();
  r.frame();
}

TEST(Racer, SwipeInTheTutorialPauseResumesPlayAndIsJudgedAgainstTheFrontMarker) {
  RaceFixture r;
  engine::GameObject* markers = r.scene().createObject("Markers");
  auto* second = r.scene().createObject("B", markers)->addComponent<EScript>();
  second->Enum = 2;
  auto* first = r.scene().createObject("A", markers)->addComponent<EScript>();
  first->Enum = 1;
  first->directEnum = EDirect::Up;
  r.frame();
  r.f.gsm->gameState = GameState::DirectPlay;
  swipe(r, {540.f, 900.f}, {740.f, 900.f});  // right: wrong
  EXPECT_EQ(r.state(), GameState::Play);
  EXPECT_TRUE(first->ifFront);
  EXPECT_FLOAT_EQ(first->dropSpeed, 4.f);
  EXPECT_FALSE(first->ifBlast);
  swipe(r, {540.f, 900.f}, {740.f, 900.f});  // wrong again: faster still
  EXPECT_FLOAT_EQ(first->dropSpeed, 7.f);
  swipe(r, {540.f, 900.f}, {540.f, 1100.f});  // up: right
  EXPECT_TRUE(first->ifBlast);
  EXPECT_TRUE(r.runner->getComponent<engine::Animator>()->getBool("Up"));
  EXPECT_FALSE(second->ifFront);  // the next marker waits for the next swipe
  EXPECT_EQ(EScript::GetMinEnum(r.scene()), second);
}

TEST(Racer, NoSwipeCountsInTheHalfSecondAfterAReset) {
  RaceFixture r;
  auto* marker = r.scene().createObject("A")->addComponent<EScript>();
  r.play();
  r.frame();
  r.racer->Reset();
  swipe(r, {540.f, 900.f}, {740.f, 900.f});
  EXPECT_FLOAT_EQ(marker->dropSpeed, 1.f);
  r.seconds(0.5f);
  swipe(r, {540.f, 900.f}, {740.f, 900.f});
  EXPECT_FLOAT_EQ(marker->dropSpeed, 4.f);
}

}  // namespace

namespace {

TEST(Racer, CelebrationPlaysOncePerSpellWithTheFireworksAroundTheRacer) {
  RaceFixture r;
  r.frame();
  r.runner->transform().setPosition(Vec3(0.f, 0.f, 5.f));
  auto* confetti = r.racer->confettiCelebration.get();
  auto* fireworks = r.racer->bouncyFireworks.get();
  ASSERT_NE(confetti, nullptr);
  ASSERT_NE(fireworks, nullptr);
  EXPECT_FALSE(confetti->isPlaying());  // stopped when the racer started
  r.racer->WinPassDeal();
  EXPECT_EQ(r.state(), GameState::WinPass);
  EXPECT_TRUE(r.runner->getComponent<engine::Animator>()->getBool("IfWin"));
  EXPECT_TRUE(confetti->isPlaying());
  EXPECT_TRUE(fireworks->isPlaying());
  EXPECT_TRUE(r.f.audio->playWin);  // the victory cue holds the win lock
  const int cues = r.f.audio->cuesPlayed();
  r.frame();
  const Vec3 d = fireworks->transform().position() - Vec3(0.f, 0.f, 5.f);
  for (int k = 0; k < 3; ++k) {
    EXPECT_GE(d[k], 0.f);
    EXPECT_LE(d[k], 2.f);
  }
  r.racer->PlayConfettiCelebration();  // again within 1.5 s: ignored
  EXPECT_EQ(r.f.audio->cuesPlayed(), cues);
  r.seconds(1.5f);  // the fireworks cue follows the victory cue
  EXPECT_EQ(r.f.audio->cuesPlayed(), cues + 1);
  r.racer->StopConfettiCelebration();
  EXPECT_FALSE(confetti->isPlaying());
  EXPECT_FALSE(r.f.audio->playWin);
}

}  // namespace
