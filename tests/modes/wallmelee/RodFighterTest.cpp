// The rod fighter: landing attacks, the ray sensor, death, the boss's rest ending the win, the reset,
// the rod's size, and the stack piles that grow the rod.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "modes/wallmelee/BaseBallWeapon.h"
#include "modes/wallmelee/BossScript.h"
#include "modes/wallmelee/CollectStacks.h"
#include "modes/wallmelee/DieStatemachine.h"
#include "modes/wallmelee/LongWeapon.h"
#include "modes/wallmelee/RayTambloPlayer.h"
#include "modes/wallmelee/RodBeatAcard.h"
#include "modes/wallmelee/StacksOneCube.h"
#include "tests/modes/wallmelee/WallFixture.h"

namespace {

using engine::Vec3;
// Checks the rod fighter mostly by handing it made-up contacts, so the outcome of a landing does
// not hang on how a body flies. Arena builds a fighter holding a rod and puts the game in Play;
// target() adds a monster or boss, and land() and landOnCube() pass a collision straight to the
// fighter. The tests then run frames, because pushes, animator states and countdowns take effect
// over time, and read rod level, velocities, bools, game state and reports. The run-in pile test
// and the club test work through real physics instead.
constexpr float kStep = 0.02f;  // one physics step

// Built once and shared as const by the fighters. Setting Die enters the Die state from any state,
// and its DieStatemachine behaviour is what the death test relies on; clearing Die leads back to
// Idle. No transition reads the other bools, so a JumpAttack set by a test is not ended by a
// change of state.
std::shared_ptr<const engine::AnimatorGraph> fighterGraph() {
  static const auto g = [] {
    auto graph = std::make_shared<engine::AnimatorGraph>();
    for (const char* b : {"Run", "Walking", "Drunk", "Attack", "IfWin", "Die", "JumpAttack"}) graph->addBool(b);
    graph->addState("Idle", {.length = 1.f});
    graph->addState("Die", {.length = 1.f, .loop = false}).addBehaviour(DieStatemachine{});
    graph->addAnyTransition("Die").when("Die", true);
    graph->addTransition("Die", "Idle").when("Die", false);
    return graph;
  }();
  return g;
}

/// A fighter with its rod, floating (no gravity) so a knock reads straight off the velocities.
struct Arena {
  WallFixture f;
  RodBeatAcard* fighter = nullptr;
  LongWeapon* rod = nullptr;
  engine::Rigidbody* body = nullptr;

  // Runs no frame itself, so a test can still change the rod or add components before the first
  // update. The rod is looked up after endBuild, when the hierarchy is complete.
  explicit Arena(int level = 1, Vec3 at = Vec3(0.f, 5.f, 0.f)) : f(level) {
    engine::Scene& s = f.sc();
    s.beginBuild();
    fighter = makeFighter("Fighter", at, false);
    s.endBuild();
    rod = fighter->Rod();
    body = fighter->gameObject().getComponent<engine::Rigidbody>();
    f.gsm->gameState = GameState::Play;
  }
  // Has to be called between beginBuild and endBuild, as it opens no build of its own. The rod
  // hangs two levels down, under a hand, so Rod() has to search below the direct children.
  RodBeatAcard* makeFighter(const char* name, Vec3 at, bool ai) {
    engine::Scene& s = f.sc();
    engine::GameObject* o = s.createObject(name);
    o->transform().setPosition(at);
    auto* rb = o->addComponent<engine::Rigidbody>();
    rb->setFreezeRotation(true);
    rb->setUseGravity(false);
    o->addComponent<engine::CapsuleCollider>(0.3f, 1.5f, 1)->setCenter(Vec3(0.f, 0.75f, 0.f));
    o->addComponent<engine::Animator>(fighterGraph());
    auto* r = o->addComponent<RodBeatAcard>();
    r->IfAi = ai;
    engine::GameObject* hand = s.createObject("Hand", o);
    s.createObject("Rod", hand)->addComponent<LongWeapon>();
    return r;
  }
  engine::Animator& anim() { return *fighter->animator(); }
  /// A target tagged `tag` with AttackedObject and a floating 1 kg body.
  engine::GameObject* target(const char* tag, Vec3 at, bool withBoss = false) {
    engine::Scene& s = f.sc();
    // Opens and closes its own build, so the tests call this after closing theirs.
    s.beginBuild();
    engine::GameObject* m = s.createObject(tag);
    m->setTag(tag);
    m->transform().setPosition(at);
    auto* rb = m->addComponent<engine::Rigidbody>();
    rb->setUseGravity(false);
    rb->setFreezeRotation(true);
    m->addComponent<engine::BoxCollider>(Vec3(0.6f, 1.f, 0.6f));
    m->addComponent<engine::Animator>(std::make_shared<engine::AnimatorGraph>());
    m->addComponent<AttackedObject>();
    if (withBoss) m->addComponent<BossScript>();
    s.endBuild();
    return m;
  }
  // Fills in just the object, collider and body; the two need not touch, and no contact points are
  // given.
  void land(engine::GameObject& other) {
    engine::Collision c;
    c.gameObject = &other;
    c.collider = other.getComponent<engine::Collider>();
    c.rigidbody = other.getComponent<engine::Rigidbody>();
    fighter->onCollisionEnter(c);
  }
  // The collision names a cube as the object hit but the wall's body as the rigidbody, because a
  // standing wall's cubes are held by that one body.
  void landOnCube(Wall& wall) {
    engine::Collision c;
    c.gameObject = &wall.gameObject().getComponentInChildren<WallCubeOne>()->gameObject();
    c.collider = c.gameObject->getComponent<engine::Collider>();
    c.rigidbody = wall.gameObject().getComponent<engine::Rigidbody>();
    fighter->onCollisionEnter(c);
  }
  // Goes by the kind of report and ignores whether it was won, so it is used in tests where no
  // level is won.
  int losses() const {
    int n = 0;
    for (const auto& r : f.services.analytics.reports) n += r.kind == engine::AnalyticsReport::Kind::LevelFinished;
    return n;
  }
};

}  // namespace

TEST(RodFighterLanding, KnocksSpendsAndKills) {
  struct Case {
    const char* name;
    const char* tag;  // "Monster", "Boss" or "Wall"
    // The rod's level before the landing. The push is worked out from this value, not from what is
    // left after the cost.
    int rod;
    bool attacking;
    bool alreadyAttacked;
    float share;  // of k x rod x 1.4 forward; 0 = not knocked
    int rodAfter;
    bool dies;
  };
  const Case cases[] = {
      {"monster at rod 3", "Monster", 3, true, false, 1.f, 0, false},
      {"monster at rod 0 kills", "Monster", 0, true, false, 0.f, 0, true},
      {"boss gets 0.7", "Boss", 10, true, false, 0.7f, 4, false},
      {"an attacked monster is passed", "Monster", 8, true, true, 0.f, 8, false},
      {"no attack, no landing", "Monster", 8, false, false, 0.f, 8, false},
      {"wall costs 10", "Wall", 15, true, false, 0.f, 5, false},
      {"wall never drives the rod below 0", "Wall", 4, true, false, 0.f, 0, false},
      {"wall at 0 kills", "Wall", 0, true, false, 0.f, 0, true},
      {"no attack, wall stands", "Wall", 15, false, false, 0.f, 15, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arena a;
    a.rod->LevelNum = c.rod;
    // The bool alone tells the fighter that it is attacking; no jump is played.
    a.anim().setBool("JumpAttack", c.attacking);
    if (std::string(c.tag) == "Wall") {
      Wall* wall = a.f.wallAt(Vec3(0.f, 0.f, 3.f));
      a.f.frames(2);
      a.landOnCube(*wall);
      // At rod 0 the landing kills the fighter instead, and the wall must be left whole and
      // unmarked.
      const bool bursts = c.attacking && c.rod > 0;
      EXPECT_EQ(wall->IfBlast, bursts);
      EXPECT_EQ(wall->gameObject().getComponent<AttackedWall>()->ifAttacked, bursts);
    } else {
      engine::GameObject* t = a.target(c.tag, Vec3(0.f, 5.f, 1.f), std::string(c.tag) == "Boss");
      t->getComponent<AttackedObject>()->ifAttacked = c.alreadyAttacked;
      a.f.frames(2);
      a.land(*t);
      // A push acts at the next physics step: nothing moves in the hit frame itself.
      EXPECT_EQ(t->getComponent<engine::Rigidbody>()->velocity(), Vec3(0.f));
      a.f.frames(2);
      const float vz = t->getComponent<engine::Rigidbody>()->velocity().z;
      if (c.share > 0.f) {
        // A force acting for one 0.02 s step on 1 kg. Rod 3 on a monster gives 3 x 1.4 x 0.02 =
        // 0.084 per unit of k, so 2.52 to 2.94 units/s for k from 30 to 35; rod 10 on a boss at
        // share 0.7 gives 5.88 to 6.86.
        const float perK = static_cast<float>(c.rod) * 1.4f * c.share * kStep;
        EXPECT_GE(vz, 30.f * perK - 1e-3f);
        EXPECT_LE(vz, 35.f * perK + 1e-3f);
        EXPECT_TRUE(t->getComponent<AttackedObject>()->ifAttacked);
      } else {
        EXPECT_NEAR(vz, 0.f, 1e-4f);
        // The mark must stay as it was: still set on a monster that was passed, still clear on one
        // that was not knocked.
        EXPECT_EQ(t->getComponent<AttackedObject>()->ifAttacked, c.alreadyAttacked);
      }
      // Landing on the boss wins at once; the state does not wait for the boss to come to rest.
      if (std::string(c.tag) == "Boss") {
        EXPECT_EQ(a.f.gsm->gameState, GameState::Win);
        EXPECT_TRUE(t->getComponent<engine::Animator>()->getBool("Idle"));
        EXPECT_GT(a.body->velocity().y, 0.5f);  // the fighter's hop
      }
    }
    EXPECT_EQ(a.rod->LevelNum, c.rodAfter);
    EXPECT_EQ(a.anim().getBool("Die"), c.dies);
  }
}

TEST(RodFighterLanding, RodThreeEmptiesOnAMonsterAndTheNextLandingDies) {
  Arena a;
  a.rod->LevelNum = 3;
  a.anim().setBool("JumpAttack", true);
  engine::GameObject* first = a.target("Monster", Vec3(0.f, 5.f, 1.f));
  // Set 1 unit to the side with boxes 0.6 wide, so the two monsters do not touch each other.
  engine::GameObject* second = a.target("Monster", Vec3(1.f, 5.f, 1.f));
  a.f.frames(1);
  a.land(*first);
  EXPECT_EQ(a.rod->LevelNum, 0);
  EXPECT_FALSE(a.anim().getBool("Die"));
  // No frame runs between the landings, so the second already sees the rod emptied by the first.
  // Reaching 0 is survived; landing while at 0 is not.
  a.land(*second);
  EXPECT_TRUE(a.anim().getBool("Die"));
  EXPECT_FALSE(second->getComponent<AttackedObject>()->ifAttacked);
}

TEST(RodFighterSensor, FirstRayInOrderStartsTheAttackAndAttackedMonstersAreIgnored) {
  Arena a(1, Vec3(0.f, 0.f, 0.f));
  auto* sensor = a.fighter->gameObject().addComponent<RayTambloPlayer>();
  sensor->RayDistance = 3.f;
  sensor->HeightOffset = 0.5f;
  // Both monsters stand 2 units away, within the reach of 3, so the order of this list and not the
  // distance decides which is hit first.
  sensor->Angles = {20.f, -20.f};
  // One monster along each ray (positive angles turn forward toward +x).
  const Vec3 rightRay = RayTambloPlayer::GetDirectionFromAngle(20.f, engine::kUp, engine::kForward);
  // Guards the sign of the angle: sin 20 degrees is 0.342, so a ray turned the other way would
  // give a negative x and swap the two monsters.
  EXPECT_GT(rightRay.x, 0.3f);
  engine::GameObject* right = a.target("Monster", Vec3(2.f * rightRay.x, 0.5f, 2.f * rightRay.z));
  engine::GameObject* left = a.target("Monster", Vec3(-2.f * rightRay.x, 0.5f, 2.f * rightRay.z));
  a.f.frames(2);
  EXPECT_TRUE(a.anim().getBool("JumpAttack"));
  EXPECT_EQ(sensor->hitObject.get(), right);
  // With the first attacked, the fan goes on to the second ray.
  right->getComponent<AttackedObject>()->ifAttacked = true;
  // Cleared by hand before each further look, or the bool left over from the last attack would
  // pass the check by itself.
  a.anim().setBool("JumpAttack", false);
  a.f.frames(1);
  EXPECT_TRUE(a.anim().getBool("JumpAttack"));
  EXPECT_EQ(sensor->hitObject.get(), left);
  // Both attacked: nothing starts.
  left->getComponent<AttackedObject>()->ifAttacked = true;
  a.anim().setBool("JumpAttack", false);
  a.f.frames(1);
  EXPECT_FALSE(a.anim().getBool("JumpAttack"));
}

TEST(RodFighterSensor, AMissedWallIsAttackedAgainAndMarkedOnlyWhenTheAttackLands) {
  Arena a(1, Vec3(0.f, 0.f, 0.f));
  auto* sensor = a.fighter->gameObject().addComponent<RayTambloPlayer>();
  sensor->RayDistance = 1.5f;
  sensor->HeightOffset = 0.5f;
  sensor->Angles = {-20.f, -10.f, 0.f, 10.f, 20.f};
  Wall* wall = a.f.wallAt(Vec3(0.f, 0.f, 1.5f));
  a.f.frames(2);
  EXPECT_TRUE(a.anim().getBool("JumpAttack"));
  // Seeing the wall starts the attack but leaves the mark clear. If the sensor marked it here, a
  // missed wall would be ignored from then on.
  EXPECT_FALSE(wall->gameObject().getComponent<AttackedWall>()->ifAttacked);
  // The attack ended before contact (its state left): seen again, attacked again.
  a.anim().setBool("JumpAttack", false);
  a.f.frames(1);
  EXPECT_TRUE(a.anim().getBool("JumpAttack"));
  // The rod is still at its starting 10, so this landing has the level it needs to burst the wall.
  a.landOnCube(*wall);
  EXPECT_TRUE(wall->IfBlast);
  EXPECT_TRUE(wall->gameObject().getComponent<AttackedWall>()->ifAttacked);
  // A burst wall starts nothing.
  a.anim().setBool("JumpAttack", false);
  a.f.frames(1);
  EXPECT_FALSE(a.anim().getBool("JumpAttack"));
}

TEST(RodFighterDeath, DieStateLosesOnceAfterOnePointFourSeconds) {
  Arena a(4);
  a.f.frames(1);
  // Sets just the bool; the graph then enters Die, and the state starts the countdown. The waits
  // end at 1.3 s and 1.5 s, on either side of the 1.4 s.
  a.fighter->SetBoolDie();
  a.f.seconds(1.3f);
  EXPECT_EQ(a.f.gsm->gameState, GameState::Play);
  a.f.seconds(0.2f);
  EXPECT_EQ(a.f.gsm->gameState, GameState::Lost);
  EXPECT_EQ(a.f.sc().clock().timeScale(), 0.f);
  ASSERT_EQ(a.losses(), 1);
  EXPECT_EQ(a.f.services.analytics.reports.back().score, 50.f);
  EXPECT_FALSE(a.f.services.analytics.reports.back().won);
  EXPECT_EQ(a.f.services.analytics.reports.back().level, "4");
  // A second death (a die state entered again) changes nothing.
  a.fighter->Die();
  // The game is already Lost here, and a death outside Play adds no report.
  EXPECT_EQ(a.losses(), 1);
}

TEST(RodFighterDeath, ADeathOutsidePlayNeitherReportsNorUndoesAWin) {
  for (GameState s : {GameState::Win, GameState::WinPass, GameState::WaitPlay, GameState::Lost}) {
    Arena a;
    a.f.gsm->gameState = s;
    // Called directly, without the countdown, to stand for a delayed death that arrives after the
    // game has left Play.
    a.fighter->Die();
    EXPECT_EQ(a.f.gsm->gameState, s);
    EXPECT_EQ(a.losses(), 0);
  }
}

TEST(RodFighterWin, TheBossRestingEndsTheWinForEveryFighterOnce) {
  // Rod 1 gives the boss a nudge of about 0.6 to 0.7 units/s and rod 30 a throw of about 18 to 21,
  // so the rest test meets both a boss that hardly moves and one that flies far.
  for (int rodLevel : {1, 2, 30}) {
    SCOPED_TRACE(rodLevel);
    Arena a(3);
    a.f.sc().beginBuild();
    RodBeatAcard* ai = a.makeFighter("AiFighter", Vec3(3.f, 5.f, 0.f), true);
    a.f.sc().endBuild();
    // The boss stands on the floor, on a base that faces the fighter.
    a.f.sc().beginBuild();
    engine::GameObject* base = a.f.sc().createObject("BossBase");
    // Turned by 180 degrees, the base's forward points along -z. The knock goes along +z, so the
    // boss's local forward value falls below 0.
    base->transform().setPositionAndRotation(Vec3(0.f, 0.f, 1.f), engine::fromEuler(Vec3(0.f, 180.f, 0.f)));
    a.f.sc().endBuild();
    engine::GameObject* boss = a.target("Boss", Vec3(0.f, 0.5f, 1.f), true);
    // Keeps the world pose, so the boss stays at z 1 when it goes under the base.
    boss->transform().setParent(&base->transform(), true);
    boss->getComponent<engine::Rigidbody>()->setUseGravity(true);
    a.f.frames(3);
    a.rod->LevelNum = rodLevel;
    a.anim().setBool("JumpAttack", true);
    a.land(*boss);
    EXPECT_EQ(a.f.gsm->gameState, GameState::Win);
    a.f.frames(1);  // the hit frame's rest test must not pass a boss that has not moved yet
    EXPECT_EQ(a.f.gsm->gameState, GameState::Win);
    // Ends as soon as the win is over; the limit of 600 frames makes a boss that never rests fail
    // the next check instead of hanging the test.
    for (int i = 0; i < 600 && a.f.gsm->gameState == GameState::Win; ++i) a.f.frames(1);
    EXPECT_EQ(a.f.gsm->gameState, GameState::WinPass);
    // Starts at 3. If the second fighter raised it too, it would be 5.
    EXPECT_EQ(a.f.levels->leveNum(), 4);  // raised by the player's fighter alone
    EXPECT_TRUE(a.anim().getBool("IfWin"));
    // This fighter never landed on the boss, so the win has to be passed on to it.
    EXPECT_TRUE(ai->animator()->getBool("IfWin"));
    EXPECT_LT(boss->getComponent<BossScript>()->LocalForward(), 0.f);  // knocked back
    // Runs on after the win has ended, to show that a boss still at rest does not raise the level
    // again.
    a.f.seconds(1.f);
    EXPECT_EQ(a.f.levels->leveNum(), 4);
  }
}

TEST(RodFighterWin, ACelebrationPlaysAtMostOnceEveryOneAndAHalfSeconds) {
  Arena a;
  a.f.frames(1);
  // The field holds the earliest time of the next celebration, so a value far in the past lets the
  // first one through.
  a.fighter->celeRepeatDelayTime = -99.f;
  a.fighter->PlayConfettiCelebration();
  const float first = a.fighter->celeRepeatDelayTime;
  EXPECT_NEAR(first, a.f.sc().clock().time() + 1.5f, 1e-4f);
  a.f.seconds(1.f);
  a.fighter->PlayConfettiCelebration();
  // A refused call must not move the time on, or repeated calls could put off the next celebration
  // without end.
  EXPECT_EQ(a.fighter->celeRepeatDelayTime, first);
  // 1.6 s after the first celebration, just past the 1.5 s wait.
  a.f.seconds(0.6f);
  a.fighter->PlayConfettiCelebration();
  EXPECT_GT(a.fighter->celeRepeatDelayTime, first);
}

TEST(RodFighterReset, RestoresRodPoseStillnessFlagsAndTheBoss) {
  Arena a;
  engine::GameObject* boss = a.target("Boss", Vec3(0.f, 5.f, 10.f), true);
  a.f.frames(2);
  a.rod->LevelNum = 50;
  a.fighter->transform().setPosition(Vec3(2.f, 6.f, 40.f));
  a.body->setVelocity(Vec3(1.f, 8.f, 3.f));
  a.fighter->SetIfWin(true);
  a.fighter->SetBoolDie();
  a.anim().setBool("JumpAttack", true);
  boss->getComponent<AttackedObject>()->ifAttacked = true;
  boss->transform().setPosition(Vec3(0.f, 5.f, 30.f));
  a.fighter->Reset();
  EXPECT_EQ(a.rod->LevelNum, LongWeapon::kStartLevel);
  EXPECT_EQ(a.fighter->transform().position(), Vec3(0.f, 5.f, 0.f));
  EXPECT_EQ(a.body->velocity(), Vec3(0.f));
  EXPECT_FALSE(a.anim().getBool("IfWin"));
  EXPECT_FALSE(a.anim().getBool("Die"));
  EXPECT_EQ(boss->transform().position(), Vec3(0.f, 5.f, 10.f));
  EXPECT_FALSE(boss->getComponent<AttackedObject>()->ifAttacked);
  // A push acts at the next physics step, so one asked for before the reset would not show in the
  // velocity read above. It is read again after some frames for that reason.
  a.f.frames(3);
  EXPECT_LT(glm::length(a.body->velocity()), 1e-3f);  // the win's hop does not carry into the retry
}

TEST(RodFighterRod, SizeFollowsTheLevelAndStaysWithinItsRange) {
  struct Case {
    int level;
    Vec3 scale;
  };
  // The sizes fit 0.3 + 0.05 x level across and 0.3 + 0.01 x level along y: level 50 gives 2.8 and
  // 0.8, level 120 gives 6.3 and 1.5.
  for (const Case& c : {Case{0, Vec3(0.3f, 0.3f, 0.3f)}, Case{50, Vec3(2.8f, 0.8f, 2.8f)}, Case{120, Vec3(6.3f, 1.5f, 6.3f)}}) {
    Arena a;
    a.rod->LevelNum = c.level;
    // The scale is read after a frame, since writing LevelNum directly changes just the number.
    a.f.frames(1);
    const Vec3 s = a.rod->transform().localScale();
    EXPECT_NEAR(s.x, c.scale.x, 1e-4f) << c.level;
    EXPECT_NEAR(s.y, c.scale.y, 1e-4f) << c.level;
    EXPECT_NEAR(s.z, c.scale.z, 1e-4f) << c.level;
  }
  Arena a;
  // From the starting 10 this would reach 510 and stops at 120; taking 1000 away then stops at 0.
  // ResetWeapon goes back to 10, not to the lower end.
  a.rod->LevelAdd(500);
  EXPECT_EQ(a.rod->LevelNum, 120);
  a.rod->LevelAdd(-1000);
  EXPECT_EQ(a.rod->LevelNum, 0);
  a.rod->ResetWeapon();
  EXPECT_EQ(a.rod->LevelNum, 10);
}

namespace {

/// A pile of `cubes` trigger cubes at `at`.
CollectStacks* pile(WallFixture& f, Vec3 at, int cubes) {
  engine::Scene& s = f.sc();
  s.beginBuild();
  engine::GameObject* p = s.createObject("Pile");
  p->transform().setPosition(at);
  auto* stacks = p->addComponent<CollectStacks>();
  for (int i = 0; i < cubes; ++i) {
    engine::GameObject* c = s.createObject("StackCube", p);
    // The spacing equals the cube size of 0.3, so the cubes stand on one another without gaps.
    c->transform().setLocalPosition(Vec3(0.f, 0.3f * static_cast<float>(i), 0.f));
    c->addComponent<engine::BoxCollider>(Vec3(0.3f))->setIsTrigger(true);
    c->addComponent<StacksOneCube>();
  }
  s.endBuild();
  return stacks;
}

int cubesLeft(WallFixture& f) {
  int n = 0;
  // A cube marked for destruction may still be found, so it is left out and counts as gone
  // already.
  for (StacksOneCube* c : f.sc().findObjectsOfType<StacksOneCube>()) n += !c->gameObject().isDestroying();
  return n;
}

}  // namespace

TEST(RodFighterPiles, FiveCubesOnARodOf118EndAt120AndAllArrive) {
  Arena a;
  a.rod->LevelNum = 118;
  CollectStacks* p = pile(a.f, Vec3(0.f, 5.f, 3.f), 5);
  a.f.frames(1);
  // The touch of one cube collects the whole pile. The call is made by hand, as the fighter stands
  // 3 units away.
  p->gameObject().getComponentInChildren<StacksOneCube>()->onTriggerEnter(
      *a.fighter->gameObject().getComponent<engine::Collider>());
  EXPECT_TRUE(p->ifCollect);
  a.f.seconds(3.f);
  // 118 + 5 would be 123. The cubes beyond the cap add nothing but must still arrive and be
  // removed, which the next check shows.
  EXPECT_EQ(a.rod->LevelNum, 120);
  EXPECT_EQ(cubesLeft(a.f), 0);
}

TEST(RodFighterPiles, ACollectedPileIgnoresASecondCharacterAndNoRodLeavesItLying) {
  Arena a;
  a.f.sc().beginBuild();
  RodBeatAcard* other = a.makeFighter("Other", Vec3(3.f, 5.f, 0.f), true);
  // A character without a rod.
  engine::GameObject* bare = a.f.sc().createObject("Bare");
  bare->addComponent<engine::Rigidbody>()->setUseGravity(false);
  auto* bareCollider = bare->addComponent<engine::SphereCollider>(0.3f);
  bare->addComponent<RodBeatAcard>();
  a.f.sc().endBuild();
  CollectStacks* p = pile(a.f, Vec3(0.f, 5.f, 3.f), 4);
  a.f.frames(1);
  StacksOneCube* cube = p->gameObject().getComponentInChildren<StacksOneCube>();
  cube->onTriggerEnter(*bareCollider);
  // A character without a rod must not claim the pile, or it would be lost to the fighter that
  // comes next.
  EXPECT_FALSE(p->ifCollect);
  a.f.seconds(1.f);
  EXPECT_EQ(cubesLeft(a.f), 4);
  cube->onTriggerEnter(*a.fighter->gameObject().getComponent<engine::Collider>());
  EXPECT_TRUE(p->ifCollect);
  // Comes while the cubes are still on their way to the first fighter. They must neither change
  // course nor be counted twice: 10 + 4 = 14 for the first, while the other stays at 10.
  cube->onTriggerEnter(*other->gameObject().getComponent<engine::Collider>());
  a.f.seconds(3.f);
  EXPECT_EQ(a.rod->LevelNum, 14);
  EXPECT_EQ(other->Rod()->LevelNum, 10);
}

TEST(RodFighterPiles, AColliderBelowTheBodyCollectsByRunningIn) {
  // The fighter's only collider sits on a limb below the body's object; it runs through the pile.
  WallFixture f;
  f.sc().beginBuild();
  engine::GameObject* o = f.sc().createObject("Fighter");
  o->transform().setPosition(Vec3(0.f, 0.f, 0.f));
  auto* rb = o->addComponent<engine::Rigidbody>();
  rb->setUseGravity(false);
  rb->setFreezeRotation(true);
  o->addComponent<engine::Animator>(fighterGraph());
  RodBeatAcard* fighter = o->addComponent<RodBeatAcard>();
  engine::GameObject* limb = f.sc().createObject("Leg", o);
  limb->transform().setLocalPosition(Vec3(0.f, 0.5f, 0.f));
  // The trigger event brings this limb's collider, so the fighter has to be found from the object
  // above it.
  limb->addComponent<engine::BoxCollider>(Vec3(0.4f, 1.f, 0.4f));
  f.sc().createObject("Rod", o)->addComponent<LongWeapon>();
  f.sc().endBuild();
  CollectStacks* p = pile(f, Vec3(0.f, 0.3f, 2.f), 3);
  f.frames(1);
  // The leg's front starts at z 0.2 and the pile's near face is at 1.85, so they meet after about
  // 0.4 s. The leg spans y 0 to 1 and so passes through the cubes.
  rb->setVelocity(Vec3(0.f, 0.f, 4.f));
  f.seconds(3.f);
  EXPECT_TRUE(p->ifCollect);
  EXPECT_EQ(fighter->Rod()->LevelNum, 13);
}

TEST(RodFighterClub, HangsAtItsHoldByTheJoint) {
  WallFixture f;
  f.sc().beginBuild();
  engine::GameObject* hand = f.sc().createObject("Hand");
  hand->transform().setPositionAndRotation(Vec3(1.f, 2.f, 3.f), engine::fromEuler(Vec3(0.f, 90.f, 0.f)));
  auto* holdBody = hand->addComponent<engine::Rigidbody>();
  // Kinematic, so the hand neither falls nor gives way under the club's weight.
  holdBody->setIsKinematic(true);
  hand->addComponent<engine::SphereCollider>(0.1f);
  f.sc().endBuild();
  f.sc().beginBuild();
  engine::GameObject* club = f.sc().createObject("Club");
  club->addComponent<engine::Rigidbody>();
  club->addComponent<engine::BoxCollider>(Vec3(0.1f, 0.1f, 1.f));
  auto* joint = club->addComponent<engine::ConfigurableJoint>();
  joint->setLinearMotion(engine::ConfigurableJointMotion::Locked, engine::ConfigurableJointMotion::Locked,
                         engine::ConfigurableJointMotion::Locked);
  auto* weapon = club->addComponent<BaseBallWeapon>();
  // Set before Hold, which takes both the pose and the joint's other body from it.
  weapon->startPositionRigidbody = holdBody;
  weapon->Hold();
  f.sc().endBuild();
  // Read before any frame has run. The club was created without a pose, so it must have been
  // placed by Hold and not pulled there by the joint.
  EXPECT_EQ(club->transform().position(), Vec3(1.f, 2.f, 3.f));
  EXPECT_NEAR(club->transform().eulerAngles().y, 90.f, 1e-3f);
  EXPECT_EQ(joint->connectedBody(), holdBody);
  f.seconds(1.f);
  // A free club would drop nearly 5 units in this second, so 0.05 leaves room just for a little
  // give in the joint.
  EXPECT_LT(glm::length(club->transform().position() - Vec3(1.f, 2.f, 3.f)), 0.05f);  // held against gravity
}
