// The fighter's and the boss's smallest forms: the fighter runs only in Play, its reset puts it and the
// boss back at the start and calls off a death still counting down, and its loss reports score 50.

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "modes/wallmelee/BossScript.h"
#include "modes/wallmelee/RodBeatAcard.h"
#include "tests/modes/wallmelee/WallFixture.h"

namespace {

// Builds a bare fighter and boss, with no rod, wall or course, and checks them by setting the game
// state and calling their methods directly. Duel creates both inside one build and then runs a
// frame, so a test starts with components that have already been through an update. The tests read
// back animator bools, poses, velocities, the clock and the analytics reports. The animator graphs
// are empty, because the bools can be set and read without any state or transition.
struct Duel {
  WallFixture f;
  RodBeatAcard* fighter = nullptr;
  BossScript* boss = nullptr;
  explicit Duel(int level = 1) : f(level) {
    engine::Scene& s = f.sc();
    s.beginBuild();
    engine::GameObject* o = s.createObject("Fighter");
    o->transform().setPositionAndRotation(engine::Vec3(0.f, 0.f, 1.f), engine::fromEuler(engine::Vec3(0.f, 10.f, 0.f)));
    o->addComponent<engine::Rigidbody>()->setFreezeRotation(true);
    o->addComponent<engine::BoxCollider>(engine::Vec3(0.6f, 1.6f, 0.6f))->setCenter(engine::Vec3(0.f, 0.8f, 0.f));
    o->addComponent<engine::Animator>(std::make_shared<engine::AnimatorGraph>());
    fighter = o->addComponent<RodBeatAcard>();
    engine::GameObject* b = s.createObject("Boss");
    b->setTag("Boss");
    b->transform().setPosition(engine::Vec3(0.f, 0.f, 30.f));
    b->addComponent<engine::Rigidbody>()->setFreezeRotation(true);
    b->addComponent<engine::BoxCollider>(engine::Vec3(1.f, 2.f, 1.f))->setCenter(engine::Vec3(0.f, 1.f, 0.f));
    b->addComponent<engine::Animator>(std::make_shared<engine::AnimatorGraph>());
    b->addComponent<AttackedObject>();
    boss = b->addComponent<BossScript>();
    s.endBuild();
    f.frames(1);
  }
  engine::Animator& anim() { return *fighter->animator(); }
};

}  // namespace

TEST(WallFighterBasics, RunsOnlyInPlay) {
  Duel d;
  // Play comes up twice, the second time straight after Lost, so the flag has to switch off and on
  // again rather than be set once.
  for (GameState s : {GameState::WaitPlay, GameState::Play, GameState::Lost, GameState::Play, GameState::Win}) {
    d.f.gsm->gameState = s;
    d.f.frames(1);
    EXPECT_EQ(d.anim().getBool("Run"), s == GameState::Play) << static_cast<int>(s);
  }
}

TEST(WallFighterBasics, DieReportsScoreFiftyLosesAndPausesTheClock) {
  // Level 7 differs from the default of 1, so the report's level string must come from the running
  // level.
  Duel d(7);
  d.f.gsm->gameState = GameState::Play;
  d.fighter->Die();
  EXPECT_EQ(d.f.gsm->gameState, GameState::Lost);
  EXPECT_EQ(d.f.sc().clock().timeScale(), 0.f);
  EXPECT_TRUE(d.anim().getBool("Die"));
  const engine::AnalyticsReport& r = d.f.services.analytics.reports.back();
  EXPECT_EQ(r.kind, engine::AnalyticsReport::Kind::LevelFinished);
  EXPECT_EQ(r.score, 50.f);
  EXPECT_EQ(r.level, "7");
}

TEST(WallFighterBasics, ResetPutsFighterAndBossBackAndCallsOffAPendingDeath) {
  Duel d;
  EXPECT_EQ(BossScript::singleston, d.boss);
  d.f.gsm->gameState = GameState::Play;
  // Mid-level: the fighter moved on and won, the boss was knocked away; then a death starts counting.
  d.fighter->transform().setPositionAndRotation(engine::Vec3(2.f, 1.f, 20.f), engine::kIdentity);
  d.fighter->gameObject().getComponent<engine::Rigidbody>()->setVelocity(engine::Vec3(0.f, 3.f, 5.f));
  d.fighter->SetIfWin(true);
  d.fighter->SetBoolDie();
  // Started by hand, since the empty graph has no die state that could begin the countdown.
  d.fighter->StartDelayDie(RodBeatAcard::kDieDelay);
  d.boss->ifColliceWinFlat = true;
  d.boss->SetIdle(true);
  d.boss->attackedObject->ifAttacked = true;
  d.boss->rigi->setVelocity(engine::Vec3(0.f, 0.f, 9.f));
  // Long enough for the disturbed bodies to move, and the countdown is still running when Reset
  // comes.
  d.f.frames(20);
  // Called on the fighter alone, yet the boss's pose, velocity and flags are expected back as
  // well.
  d.fighter->Reset();
  EXPECT_EQ(d.fighter->transform().position(), engine::Vec3(0.f, 0.f, 1.f));
  // The angle goes through a rotation and back to degrees, so it is compared with a tolerance,
  // unlike the position.
  EXPECT_NEAR(d.fighter->transform().eulerAngles().y, 10.f, 1e-3f);
  EXPECT_EQ(d.fighter->gameObject().getComponent<engine::Rigidbody>()->velocity(), engine::Vec3(0.f));
  EXPECT_FALSE(d.anim().getBool("IfWin"));
  EXPECT_FALSE(d.anim().getBool("Die"));
  EXPECT_EQ(d.boss->transform().position(), engine::Vec3(0.f, 0.f, 30.f));
  EXPECT_EQ(d.boss->rigi->velocity(), engine::Vec3(0.f));
  EXPECT_FALSE(d.boss->gameObject().getComponent<engine::Animator>()->getBool("Idle"));
  EXPECT_FALSE(d.boss->attackedObject->ifAttacked);
  EXPECT_FALSE(d.boss->ifColliceWinFlat);
  // A countdown that survived the reset would end in this wait, setting Lost as in the test above.
  d.f.seconds(2.f);
  EXPECT_EQ(d.f.gsm->gameState, GameState::Play);  // the old death never lands
}
