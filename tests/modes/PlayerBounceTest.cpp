// The bounce sensor: a fan of rays ahead of the character, one bounce per pause, the one-frame
// flag, tutorial zones ignored, and the sound only for the player; the effect helpers.

#include <gtest/gtest.h>

#include "input/GuideTrigger.h"
#include "modes/pushbounce/ParticleRandomPosition.h"
#include "modes/pushbounce/ParticlesOnKartBounceWeapon.h"
#include "modes/wallmelee/WinFlatOne.h"
#include "modes/pushbounce/PlayBounce.h"
#include "modes/pushbounce/PlayerBounce.h"
#include "engine/render/ParticleSystem.h"
#include "race/RaceFixture.h"

using engine::Vec3;

namespace {

/// A standing sensor (no racer on it) facing a wall that every ray hits.
struct SensorFixture {
  RaceFixture r{false};
  PlayerBounce* sensor = nullptr;
  engine::GameObject* wall = nullptr;

  SensorFixture() {
    wall = r.block("Wall", Vec3(0.f, 0.5f, 0.6f), Vec3(4.f, 1.f, 0.2f), content::kObstacleLayer);
    engine::GameObject* o = r.scene().createObject("Sensor");
    o->transform().setPosition(Vec3(0.f, 0.f, 0.f));
    sensor = o->addComponent<PlayerBounce>();
    sensor->CollisionLayer = 1u << content::kObstacleLayer;
    sensor->HeightOffset = 0.4f;
    sensor->Angles = {0.f};
  }
};

TEST(PlayerBounce, OneBouncePerPauseAndTheOnceFlagForOneFrame) {
  SensorFixture s;
  int onceFrames = 0;
  std::vector<float> bounces;
  for (int i = 0; i < 40; ++i) {  // 0.8 s with the wall always ahead
    s.r.frame();
    if (s.sensor->BounceFlagOnce) {
      ++onceFrames;
      bounces.push_back(s.r.scene().clock().time());
    }
  }
  ASSERT_EQ(bounces.size(), 2u);  // at the start, and again once the 0.5 s pause has run out
  EXPECT_EQ(onceFrames, 2);
  EXPECT_GE(bounces[1] - bounces[0], 0.5f);
  EXPECT_LT(bounces[1] - bounces[0], 0.56f);
  EXPECT_TRUE(s.sensor->BounceFlag);  // no motor reports it grounded: the flag holds
}

TEST(PlayerBounce, TutorialZonesNeverBounceButTheNextRayStillCan) {
  SensorFixture s;
  s.r.scene().destroyNow(s.wall);
  s.r.block("Guide", Vec3(0.f, 0.5f, 0.6f), Vec3(0.6f, 1.f, 0.2f), content::kObstacleLayer)
      ->addComponent<GuideTrigger>();
  s.r.frames(10);
  EXPECT_FALSE(s.sensor->hasCollided);
  s.r.block("Side", Vec3(0.6f, 0.5f, 0.6f), Vec3(0.4f, 1.f, 0.6f), content::kObstacleLayer);
  s.sensor->Angles = {0.f, 45.f};
  s.r.frame();
  EXPECT_TRUE(s.sensor->BounceFlagOnce);
}

TEST(PlayerBounce, EmptyFanNeverBounces) {
  SensorFixture s;
  s.sensor->Angles.clear();
  s.r.frames(10);
  EXPECT_FALSE(s.sensor->hasCollided);
}

TEST(PlayerBounce, RunnerIntoAWallIsThrownBackAndOnlyThePlayerMakesTheSound) {
  for (const char* tag : {"Player", "AiPlayer"}) {
    RaceFixture r;
    r.runner->setTag(tag);
    r.block("Wall", Vec3(0.f, 0.5f, 2.5f), Vec3(5.f, 1.f, 0.4f), content::kObstacleLayer);
    r.play();
    const int cues = r.f.audio->cuesPlayed();
    auto* sensor = r.runner->getComponent<PlayerBounce>();
    auto* dust = r.runner->findChild("BounceDust")->getComponent<engine::ParticleSystem>();
    int plays = 0;
    for (int i = 0; i < 60 && !sensor->hasCollided; ++i) r.frame();
    ASSERT_TRUE(sensor->hasCollided) << tag;
    EXPECT_TRUE(r.racer->ifBounce);
    EXPECT_LT(r.pos().z, 2.3f - content::kRunnerRadius);  // stopped before touching the wall
    r.frame();
    plays += dust->isPlaying();
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(r.f.audio->cuesPlayed() - cues, std::string(tag) == "Player" ? 1 : 0) << tag;
  }
}

TEST(ParticleRandomPosition, JittersInsideTheBoxAboveItsCornerWhilePlaying) {
  RaceFixture r(false);
  engine::GameObject* o = r.scene().createObject("Fireworks");
  auto* p = o->addComponent<engine::ParticleSystem>();
  p->playOnAwake = false;
  auto* jitter = o->addComponent<ParticleRandomPosition>();
  jitter->setPlayPosition(Vec3(1.f, 2.f, 3.f));
  r.frame();
  EXPECT_EQ(o->transform().position(), Vec3(0.f));  // not playing: stays
  p->play();
  for (int i = 0; i < 20; ++i) {
    r.frame();
    const Vec3 d = o->transform().position() - Vec3(1.f, 2.f, 3.f);
    for (int k = 0; k < 3; ++k) {
      EXPECT_GE(d[k], 0.f);
      EXPECT_LE(d[k], 2.f);
    }
  }
}

}  // namespace

namespace {

TEST(ParticlesOnKartBounceWeapon, PlaysWhileThePlatformBounces) {
  RaceFixture r(false);
  r.f.gsm->gameState = GameState::Win;  // a tower flat bounces only during the win
  engine::GameObject* platform = r.scene().createObject("Platform");
  auto* flat = platform->addComponent<WinFlatOne>();
  engine::GameObject* o = r.scene().createObject("Sparks", platform);
  auto* p = o->addComponent<engine::ParticleSystem>();
  p->playOnAwake = false;
  o->addComponent<ParticlesOnKartBounceWeapon>();
  r.frames(3);
  EXPECT_FALSE(p->isPlaying());
  flat->BounceFlag = true;
  r.frame();
  EXPECT_TRUE(p->isPlaying());
}

}  // namespace
