// The racer's motor: straight ahead in Play only, the step and bounce jumps, and the ground rays
// that a jump blinds for 0.15 s.

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "race/RaceFixture.h"

namespace {

TEST(Motor, RunsStraightAheadOnlyInPlay) {
  RaceFixture r;
  r.seconds(1.f);
  EXPECT_NEAR(r.pos().z, 0.f, 0.05f);  // WaitPlay: stands
  r.f.gsm->gameState = GameState::DirectPlay;
  r.seconds(0.5f);
  EXPECT_NEAR(r.pos().z, 0.f, 0.05f);  // the tutorial pause: stands too
  r.play();
  r.seconds(0.5f);
  const float z0 = r.pos().z;
  r.seconds(1.f);
  EXPECT_NEAR(r.pos().z - z0, content::kRunSpeed, 0.3f);  // the running clip sets the pace
  EXPECT_NEAR(r.pos().x, 0.f, 1e-3f);
  EXPECT_TRUE(r.motor->m_IsGrounded);
  EXPECT_TRUE(r.runner->getComponent<engine::Animator>()->isInState("Running"));
  r.racer->SetIfWin(true);  // a racer celebrating a win stops, even in Play
  r.seconds(0.5f);
  const float z1 = r.pos().z;
  r.seconds(0.5f);
  EXPECT_NEAR(r.pos().z, z1, 0.02f);
}

TEST(Motor, StepJumpKicksUpAndForwardAndBlindsTheGroundRays) {
  RaceFixture r;
  r.play();
  r.seconds(0.5f);
  ASSERT_TRUE(r.motor->m_IsGrounded);
  const float j = r.motor->m_JumpPower;
  r.motor->StepJump();
  EXPECT_EQ(r.body->velocity(), engine::Vec3(0.f, j, 0.5f * j));
  EXPECT_EQ(r.motor->m_GroundCheckDistance, 0.f);
  EXPECT_FALSE(r.motor->m_IsGrounded);
  r.frames(6);  // 0.12 s: still blind
  EXPECT_EQ(r.motor->m_GroundCheckDistance, 0.f);
  EXPECT_FALSE(r.motor->m_IsGrounded);
  EXPECT_GT(r.pos().y, 0.3f);
  r.frames(2);  // past 0.15 s: the rays come back longer
  EXPECT_EQ(r.motor->m_GroundCheckDistance, ThirdPersonCharacter::kCheckDistanceAfterJump);
}

TEST(Motor, EachJumpStartsItsOwnRestoreSoTheFirstMayComeEarly) {
  RaceFixture r;
  r.play();
  r.seconds(0.3f);
  r.motor->StepJump();
  r.frames(5);  // 0.1 s later, a second jump
  r.motor->StepJump();
  r.frames(3);  // 0.16 s after the first: its restore has arrived although the second is 0.06 s old
  EXPECT_EQ(r.motor->m_GroundCheckDistance, ThirdPersonCharacter::kCheckDistanceAfterJump);
}

TEST(Motor, BounceJumpKeepsSidewaysSpeedAndReplacesTheRest) {
  RaceFixture r;
  r.play();
  r.seconds(0.3f);
  const float rays = r.motor->m_GroundCheckDistance;
  r.body->setVelocity(engine::Vec3(2.f, -1.f, 3.f));
  r.motor->ForceBounceJump(5.f);
  EXPECT_EQ(r.body->velocity(), engine::Vec3(2.f, 10.f, 5.f));
  EXPECT_EQ(r.motor->m_GroundCheckDistance, rays);
  EXPECT_FALSE(r.motor->m_IsGrounded);
}

TEST(Motor, StandingOnAJumpItemCountsAsAirborne) {
  RaceFixture r;
  r.block("Pad", engine::Vec3(0.f, 0.05f, 0.f), engine::Vec3(2.f, 0.1f, 2.f), content::kJumpItemLayer);
  r.frame();  // the racer takes its start place first
  r.runner->transform().setPosition(engine::Vec3(0.f, 0.1f, 0.f));
  r.seconds(0.3f);
  EXPECT_FALSE(r.motor->m_IsGrounded);
  EXPECT_FALSE(r.racer->IfGround());
  EXPECT_FALSE(r.runner->getComponent<engine::Animator>()->applyRootMotion());
}

}  // namespace
