// The block-stack character: gaits, the celebration, the two kinds of win and the reset.

#include <gtest/gtest.h>

#include "tests/modes/blockstack/BlockFieldFixture.h"

namespace {

// Calls the character's gait, celebration and win methods directly and reads the result from the
// animator's flags, the cues played, the level number and the game state. Tests run a frame first
// where the components must have started, and call play() where the Play state matters, because a
// win and the run flag depend on it. Cue checks compare counts taken before and after, so cues
// from the set-up do not matter.
bool flag(BlockFieldFixture& f, const char* name) { return f.character->GetAnimator()->getBool(name); }

TEST(BlockCharacter, GaitsExcludeEachOther) {
  BlockFieldFixture f;
  f.buildField();
  f.character->SetWalking();
  EXPECT_TRUE(flag(f, "Walking"));
  f.character->SetDrunk();
  EXPECT_FALSE(flag(f, "Walking"));
  EXPECT_TRUE(flag(f, "Drunk"));
  // Already drunk: a second SetDrunk leaves Walking as it is.
  f.character->GetAnimator()->setBool("Walking", true);
  f.character->SetDrunk();
  EXPECT_TRUE(flag(f, "Walking"));
  f.character->SetWalking();  // already walking: nothing changes
  EXPECT_TRUE(flag(f, "Drunk"));
  // SetWalking does nothing while Walking is already set, so the flag has to be cleared before the
  // next call can clear Drunk.
  f.character->StopWalking();
  f.character->SetWalking();
  EXPECT_FALSE(flag(f, "Drunk"));
}

TEST(BlockCharacter, RunsExactlyInPlayAndCarriesItsCentreOfMass) {
  BlockFieldFixture f;
  f.buildField();
  f.frame();
  EXPECT_FALSE(flag(f, "Run"));
  f.play();
  f.frame();
  EXPECT_TRUE(flag(f, "Run"));
  EXPECT_NEAR(f.character->GetRigidbodyk()->centerOfMass().y, 0.4f, 1e-5f);
  // The centre of mass follows tf's local position on the next frame, outside Play too: the height
  // goes from 0.4 to 0.7 while the state is Lost.
  f.character->tf->transform().setLocalPosition(engine::Vec3(0.f, 0.7f, 0.f));
  f.gsm->gameState = GameState::Lost;
  f.frame();
  EXPECT_FALSE(flag(f, "Run"));
  EXPECT_NEAR(f.character->GetRigidbodyk()->centerOfMass().y, 0.7f, 1e-5f);
}

TEST(BlockCharacter, CelebratesAtMostOncePerGapWithTheFireworksCueLater) {
  BlockFieldFixture f;
  f.buildField();
  f.frame();
  const int before = f.audio->cuesPlayed();
  f.character->PlayConfettiCelebration();
  f.character->PlayConfettiCelebration();
  EXPECT_EQ(f.audio->cuesPlayed(), before + 1);
  EXPECT_EQ(f.audio->lastCue(), "victoryCl");
  EXPECT_TRUE(f.character->confettiCelebration->isPlaying());
  f.frames(76);  // 1.52 s
  EXPECT_EQ(f.audio->lastCue(), "fireworks");
  // The gap is over after 1.52 s, so this call is accepted; the last cue turning from fireworks
  // back to victoryCl shows it.
  f.character->PlayConfettiCelebration();
  EXPECT_EQ(f.audio->lastCue(), "victoryCl");
}

TEST(BlockCharacter, PlayerWinsOnceFromPlayOnly) {
  BlockFieldFixture f;
  f.buildField(4);
  f.frame();
  f.character->WinPassDeal();  // WaitPlay: no win
  EXPECT_EQ(f.state(), GameState::WaitPlay);
  f.play();
  f.character->WinPassDeal();
  f.character->WinPassDeal();
  // The third call in Play goes through the other method. The level ends at 5 and not 7, since
  // only the first win is taken.
  f.character->PlayerWinPass();
  EXPECT_EQ(f.state(), GameState::WinPass);
  EXPECT_EQ(f.levels->leveNum(), 5);
  EXPECT_TRUE(f.shown("WinMsg"));
  EXPECT_TRUE(flag(f, "IfWin"));
}

TEST(BlockCharacter, ComputerWinOnlyCelebrates) {
  BlockFieldFixture f;
  f.buildField(4, 0, true);
  f.frame();
  f.play();
  f.character->SetWalking();
  f.character->WinPassDeal();
  // A computer's win sets the flag and plays the cue but leaves the game running: the state does
  // not change and the level stays at 4.
  EXPECT_EQ(f.state(), GameState::Play);
  EXPECT_EQ(f.levels->leveNum(), 4);
  EXPECT_TRUE(flag(f, "IfWin"));
  EXPECT_FALSE(flag(f, "Walking"));
  EXPECT_EQ(f.audio->lastCue(), "victoryCl");
}

TEST(BlockCharacter, ResetLeavesNothingOfTheLastAttempt) {
  BlockFieldFixture f;
  f.buildField();
  f.frame();
  const engine::Vec3 start = f.character->transform().position();
  f.play();
  f.character->WinPassDeal();
  f.character->SetDrunk();
  engine::Rigidbody* body = f.character->GetRigidbodyk();
  body->setVelocity(engine::Vec3(1.f, 0.f, 2.f));
  body->setAngularVelocity(engine::Vec3(0.f, 3.f, 0.f));
  f.character->transform().setPositionAndRotation(engine::Vec3(9.f, 1.f, 9.f), engine::fromEuler(engine::Vec3(0.f, 40.f, 0.f)));
  f.frame();
  // Counted while the fireworks cue of the win is still pending; an equal count 2 s after the
  // reset shows that it never sounded.
  const int cues = f.audio->cuesPlayed();
  f.levels->ReStartLevel();
  f.levels->ResetPlayerAcare();
  EXPECT_EQ(f.character->transform().position(), start);
  EXPECT_LT(engine::angleBetween(f.character->transform().rotation(), engine::kIdentity), 0.01f);
  EXPECT_EQ(body->velocity(), engine::Vec3(0.f));
  EXPECT_EQ(body->angularVelocity(), engine::Vec3(0.f));
  for (const char* n : {"IfWin", "Walking", "Drunk"}) EXPECT_FALSE(flag(f, n)) << n;
  EXPECT_FALSE(f.character->confettiCelebration->isPlaying());
  EXPECT_FALSE(f.audio->playWin);
  f.frames(100);  // past the fireworks' delay: their sound was cancelled with the attempt
  EXPECT_EQ(f.audio->cuesPlayed(), cues);
  EXPECT_FALSE(f.audio->playWin);
  // And a new celebration is not held back by the old one's gap.
  f.play();
  f.character->PlayConfettiCelebration();
  EXPECT_EQ(f.audio->cuesPlayed(), cues + 1);
}

}  // namespace
