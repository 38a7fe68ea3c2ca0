/*
 * Checks which sound cues reach the audio source, in what order, and which are held back. The
 * tests call the cue methods directly and read the clip names the source has recorded. Two gates
 * are covered: a time gate on the wood cue, and a lock that the victory cue sets and Stop lifts.
 */
#include <gtest/gtest.h>

#include "core/SpineFixture.h"
#include "input/TapMyInput.h"

namespace {
int played(const SpineFixture& f) { return f.source->playCount(); }
std::string last(const SpineFixture& f) { return f.source->played().empty() ? "" : f.source->played().back(); }
}  // namespace

TEST(AudioManager, WoodCueSoundsAtOnceThenAtMostEveryFifthOfASecond) {
  SpineFixture f;
  f.build<TapMyInput>();
  EXPECT_FALSE(f.source->playOnAwake);
  f.audio->PlayshortWood();  // the gate starts open
  EXPECT_EQ(played(f), 1);
  f.frames(5);  // 0.1 s
  f.audio->PlayshortWood();
  EXPECT_EQ(played(f), 1);
  f.frames(8);  // 0.26 s after the first
  f.audio->PlayshortWood();
  EXPECT_EQ(played(f), 2);
  EXPECT_EQ(last(f), "shortWood");
}

TEST(AudioManager, WinLockSilencesOrdinaryCuesUntilStopped) {
  SpineFixture f;
  f.build<TapMyInput>();
  AudioManager& a = *f.audio;
  a.PlayVictory();
  const int before = played(f);
  a.PlayKnock();
  a.PlayShotJump();
  a.PlayCollider();
  a.PlayKickBall();
  a.PlayBulletCollet();
  // These 0.4 seconds are longer than the wood cue's own gate, so the win lock alone can be what
  // silences it.
  f.frames(20);
  a.PlayshortWood();
  EXPECT_EQ(played(f), before);
  EXPECT_TRUE(f.source->isPlaying());
  a.PlayFireWorks();  // celebration cues still cut in, and cut the fanfare off
  EXPECT_EQ(last(f), "fireworks");
  a.Stop();
  a.PlayKnock();
  EXPECT_EQ(last(f), "knock");
}

TEST(AudioManager, EachCueHasItsOwnClip) {
  SpineFixture f;
  f.build<TapMyInput>();
  AudioManager& a = *f.audio;
  a.PlayShotJump();
  a.PlayCollider();
  a.PlayKickBall();
  a.PlayKnock();
  a.PlayBulletCollet();
  a.PlayshortWood();
  // Victory comes after the ordinary cues, since its lock would silence them.
  a.PlayVictory();
  a.PlayFireWorks();
  EXPECT_EQ(f.source->played(), (std::vector<std::string>{"shotJump", "colliderWals", "kickBall", "knock",
                                                           "bulletsCollect", "shortWood", "victoryCl", "fireworks"}));
}
