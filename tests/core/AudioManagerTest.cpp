#include <gtest/gtest.h>

#include "input/TapMyInput.h"
#include "core/SpineFixture.h"

TEST(AudioManager, WoodCueSoundsAtOnceThenAtMostEveryFifthOfASecond) {
  SpineFixture f;
  f.build<TapMyInput>();
  f.audio->PlayshortWood();  // the gate starts open
  EXPECT_EQ(f.audio->cuesPlayed(), 1);
  f.frames(5);  // 0.1 s
  f.audio->PlayshortWood();
  EXPECT_EQ(f.audio->cuesPlayed(), 1);
  f.frames(8);  // 0.26 s after the first
  f.audio->PlayshortWood();
  EXPECT_EQ(f.audio->cuesPlayed(), 2);
  EXPECT_EQ(f.audio->lastCue(), "shortWood");
}

TEST(AudioManager, WinLockSilencesOrdinaryCuesUntilStopped) {
  SpineFixture f;
  f.build<TapMyInput>();
  AudioManager& a = *f.audio;
  a.PlayVictory();
  const int played = a.cuesPlayed();
  a.PlayKnock();
  a.PlayShotJump();
  a.PlayCollider();
  a.PlayKickBall();
  a.PlayBulletCollet();
  f.frames(20);
  a.PlayshortWood();
  EXPECT_EQ(a.cuesPlayed(), played);
  a.PlayFireWorks();  // celebration cues still cut in
  EXPECT_EQ(a.lastCue(), "fireworks");
  a.Stop();
  a.PlayKnock();
  EXPECT_EQ(a.lastCue(), "knock");
}
