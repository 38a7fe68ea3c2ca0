// The letter markers of the swipe-the-letter race: which sign is the front one, how signs hang and
// sink by state, their bodies, the blast, the flight into the glass tower, the racer's judging of
// swipes (a tap is no swipe) and the follower that keeps the lantern ahead of the racer.

#include <gtest/gtest.h>

#include <vector>

#include "content/letters/LettersPieces.h"
#include "content/race/TowerContent.h"
#include "core/CoinTrigger.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "race/BreakableObject.h"
#include "race/EScript.h"
#include "race/Efollow.h"
#include "race/FlatObject.h"
#include "race/RaceFixture.h"

using engine::Vec3;

namespace {

/// A race fixture with letter signs made from the game's sign template.
struct Letters : RaceFixture {
  EScript* sign(int32_t number, EDirect direct = EDirect::Up) {
    engine::GameObject* o = scene().instantiate(*content::letterSignTemplate(scene()), Vec3(0.f, -20.f, 0.f),
                                                engine::kIdentity);
    auto* e = o->getComponent<EScript>();
    e->Enum = number;
    e->directEnum = direct;
    return e;
  }
  void setState(GameState s) { f.gsm->gameState = s; }
  /// A mouse move from `a` to `b`, judged after the button comes up.
  void swipe(engine::Vec2 a, engine::Vec2 b) {
    f.input().mouseDown(a);
    frame();
    f.input().mouseUp(b);
    frame();
    frame();
  }
  /// Where the sign hangs by its offsets. A frame places it from the offsets before that frame's
  /// sinking step, so a sinking sign is at most one frame's step (under 0.06 here) from this point.
  Vec3 hangPoint(const EScript* e, float ahead = 0.f) const {
    const engine::Transform& t = runner->transform();
    return t.position() + (ahead + e->distance) * t.forward() + e->initX * t.right() + e->height * engine::kUp;
  }
};

void expectNear(Vec3 a, Vec3 b, float tolerance, const char* what) {
  EXPECT_NEAR(glm::distance(a, b), 0.f, tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                                   << b.x << ", " << b.y << ", " << b.z << ")";
}

/// A plain scene of numbered markers (no racer, no bodies).
struct Markers {
  engine::MemoryServices services;
  engine::Scene scene{services.services};
  EScript* add(int32_t number, bool blasted = false) {
    auto* e = scene.createObject("Marker")->addComponent<EScript>();
    e->Enum = number;
    e->ifBlast = blasted;
    return e;
  }
};

}  // namespace

TEST(LetterMarkerFront, LowestUnblastedNumberLeadsWithoutBoundsAndTheEarlierOfEqualsFirst) {
  {
    Markers m;
    EScript* one = m.add(1);
    m.add(2, true);
    EScript* three = m.add(3);
    EXPECT_EQ(EScript::GetMinEnum(m.scene), one);
    EXPECT_EQ(EScript::GetMaxEnum(m.scene), three);
    one->ifBlast = true;
    EXPECT_EQ(EScript::GetMinEnum(m.scene), three);
    three->ifBlast = true;
    EXPECT_EQ(EScript::GetMinEnum(m.scene), nullptr);
    EXPECT_EQ(EScript::GetMaxEnum(m.scene), nullptr);
  }
  {
    Markers m;  // equal numbers: the one made first is judged first, and is the largest first found
    EScript* earlier = m.add(5);
    EScript* later = m.add(5);
    EXPECT_EQ(EScript::GetMinEnum(m.scene), earlier);
    EXPECT_EQ(EScript::GetMaxEnum(m.scene), earlier);
    earlier->ifBlast = true;
    EXPECT_EQ(EScript::GetMinEnum(m.scene), later);
  }
  {
    Markers m;  // far beyond any old search bound, and below zero
    EScript* big = m.add(1000000);
    m.add(2000000);
    EXPECT_EQ(EScript::GetMinEnum(m.scene), big);
    Markers n;
    n.add(-7);
    EScript* top = n.add(-3);
    EXPECT_EQ(EScript::GetMaxEnum(n.scene), top);
  }
}

TEST(LetterMarkerHang, PlayOffsetsSinkAtTheSpeedAndWinHangsThreeFurtherWithTheSpeedRising) {
  Letters r;
  EScript* e = r.sign(1);
  e->initX = 4.f;
  r.play();
  r.frame();
  expectNear(e->transform().position(), r.hangPoint(e), 0.06f, "placed at its offsets");
  r.seconds(1.f);
  EXPECT_NEAR(e->height, 4.f, 0.03f);
  EXPECT_NEAR(e->distance, 2.4f, 0.03f);
  EXPECT_NEAR(e->initX, 3.f, 0.03f);
  expectNear(e->transform().position(), r.hangPoint(e), 0.06f, "still at its offsets");

  // In Win: 3 further ahead, and every frame raises the speed by 2.4 x the frame.
  r.setState(GameState::Win);
  const float before = e->dropSpeed;
  r.seconds(1.f);
  EXPECT_NEAR(e->dropSpeed - before, 2.4f, 0.05f);
  expectNear(e->transform().position(), r.hangPoint(e, 3.f), 0.15f, "3 further ahead in Win");
  EXPECT_GT(e->transform().position().z - r.pos().z, e->distance + 2.9f);
}

TEST(LetterMarkerHang, AWrongSwipeMakesItSinkFourTimesAsFast) {
  Letters r;
  EScript* e = r.sign(1, EDirect::Up);
  r.play();
  r.frame();
  r.swipe({540.f, 900.f}, {740.f, 900.f});  // right, against an up arrow
  EXPECT_FLOAT_EQ(e->dropSpeed, 4.f);
  const float h = e->height;
  r.seconds(0.5f);
  EXPECT_NEAR(h - e->height, 2.f, 0.05f);
}

TEST(LetterMarkerHang, BeforeTheFirstTapAndInThePauseSignsHoldStill) {
  Letters r;
  EScript* e = r.sign(1);
  r.seconds(5.f);  // a player who waits before tapping
  EXPECT_FLOAT_EQ(e->height, 5.f);
  EXPECT_FLOAT_EQ(e->distance, 3.f);
  expectNear(e->transform().position(), r.hangPoint(e), 1e-3f, "hung at its start offsets");
  EXPECT_TRUE(e->rgb->isKinematic());
  EXPECT_FALSE(e->rgb->useGravity());

  r.play();
  r.seconds(0.5f);
  r.setState(GameState::DirectPlay);
  const float h = e->height, d = e->distance, x = e->initX;
  r.seconds(2.f);
  EXPECT_FLOAT_EQ(e->height, h);
  EXPECT_FLOAT_EQ(e->distance, d);
  EXPECT_FLOAT_EQ(e->initX, x);
  expectNear(e->transform().position(), r.hangPoint(e), 1e-3f, "held at its offsets in the pause");
  EXPECT_EQ(e->rgb->velocity(), Vec3(0.f));
}

TEST(LetterMarkerBody, KinematicWhileHungFallingAfterABlastInPlayWithoutGravityInTheFlight) {
  Letters r;
  EScript* hung = r.sign(1, EDirect::Up);
  r.play();
  r.seconds(3.f);  // gravity never builds up speed on a hung sign
  EXPECT_TRUE(hung->rgb->isKinematic());
  EXPECT_EQ(hung->rgb->velocity(), Vec3(0.f));
  expectNear(hung->transform().position(), r.hangPoint(hung), 0.06f, "where the script put it");

  hung->Blast();
  r.frame();
  EXPECT_FALSE(hung->rgb->isKinematic());
  EXPECT_TRUE(hung->rgb->useGravity());
  r.seconds(1.f);
  EXPECT_LT(hung->rgb->velocity().y, 27.6f - 9.f);  // falling: gravity took its share

  EScript* flier = r.sign(2, EDirect::Up);
  r.frame();
  r.setState(GameState::Win);
  flier->Blast();
  r.frame();
  EXPECT_FALSE(flier->rgb->isKinematic());
  EXPECT_FALSE(flier->rgb->useGravity());
  r.seconds(0.6f);  // stopped, the flight begun (no flat here: it stays)
  EXPECT_TRUE(flier->ifFlyToFlat);
  EXPECT_FALSE(flier->rgb->useGravity());
  EXPECT_EQ(flier->rgb->velocity(), Vec3(0.f));
}

struct BlastCase {
  EDirect direct;
  GameState state;
  Vec3 way;
  float force;
};

class LetterMarkerBlast : public ::testing::TestWithParam<BlastCase> {};

TEST_P(LetterMarkerBlast, ThrowsItTheArrowsWayAndTakesItsCollidersOff) {
  const BlastCase c = GetParam();
  Letters r;
  EScript* e = r.sign(1, c.direct);
  r.play();
  r.frame();
  r.setState(c.state);
  EXPECT_EQ(e->GetForceFromDirect(), c.way);
  EScript* thrown = r.sign(2, c.direct);
  r.frame();
  thrown->Blast();
  EXPECT_TRUE(thrown->ifBlast);
  EXPECT_FALSE(thrown->ifFront);
  r.frame();
  for (engine::Transform* child : thrown->transform().children()) EXPECT_EQ(child->gameObject().getComponent<engine::BoxCollider>(), nullptr);
  // One physics step of the force on a body of 1 kg (gravity's step aside).
  Vec3 v = thrown->rgb->velocity();
  if (thrown->rgb->useGravity()) v.y += 9.81f * RaceFixture::kFrame;
  expectNear(v, c.force * RaceFixture::kFrame * c.way, 0.05f, "the blast's velocity");
}

INSTANTIATE_TEST_SUITE_P(
    DirectionByState, LetterMarkerBlast,
    ::testing::Values(BlastCase{EDirect::Up, GameState::Play, {0.f, 4.6f, 0.f}, 300.f},
                      BlastCase{EDirect::Down, GameState::Play, {1.f, 3.6f, 0.f}, 300.f},
                      BlastCase{EDirect::Left, GameState::Play, {-1.f, 3.6f, 0.f}, 300.f},
                      BlastCase{EDirect::Right, GameState::Play, {1.f, 3.6f, 0.f}, 300.f},
                      BlastCase{EDirect::Up, GameState::Win, {0.f, 4.6f, 0.f}, 60.f},
                      BlastCase{EDirect::Down, GameState::Win, {1.f, 3.6f, 0.f}, 60.f},
                      BlastCase{EDirect::Left, GameState::Win, {-1.f, 3.6f, 0.f}, 60.f},
                      BlastCase{EDirect::Right, GameState::Win, {1.f, 3.6f, 0.f}, 60.f}));

TEST(LetterMarkerTower, SignsClaimTheLowestFlatsInTurnAndBreakThemOnArrival) {
  Letters r;
  const content::TowerTemplates t = content::towerTemplates(r.scene());
  std::vector<FlatObject*> flats;
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* o = r.scene().instantiate(*t.flat, Vec3(0.f, 0.5f * static_cast<float>(i), 12.f + i), engine::kIdentity);
    flats.push_back(o->getComponent<FlatObject>());
    flats.back()->flatNo = i;
  }
  EScript* a = r.sign(1, EDirect::Up);
  EScript* b = r.sign(2, EDirect::Left);
  EScript* c = r.sign(3, EDirect::Right);
  r.play();
  r.frame();
  r.setState(GameState::Win);
  r.frame();
  for (EScript* e : {a, b, c}) e->flyToFlatSpeedAdjust = 8.f;
  a->Blast();
  EXPECT_EQ(a->targetFlat.get(), flats[0]);
  EXPECT_TRUE(flats[0]->ifDestroy);
  b->Blast();
  EXPECT_EQ(b->targetFlat.get(), flats[1]);
  c->Blast();  // no flat left: no flight
  EXPECT_EQ(c->targetFlat.get(), nullptr);

  auto* glass = flats[0]->gameObject().getComponentInChildren<BreakableObject>();
  auto* coin = glass->coinTransfor ? glass->coinTransfor->getComponent<CoinTrigger>() : nullptr;
  ASSERT_NE(coin, nullptr);
  engine::Handle<engine::GameObject> aObj = &a->gameObject();
  r.seconds(0.6f);
  EXPECT_TRUE(a->ifFlyToFlat);
  const Vec3 cStopped = c->transform().position();
  // 8 per axis per second covers the way in well under 3 s; arrival breaks the glass, frees the coin
  // and removes the sign, long before any removal timer.
  for (int i = 0; i < 150 && aObj; ++i) r.frame();
  EXPECT_FALSE(aObj) << "the sign is removed on arrival";
  EXPECT_TRUE(glass->broken);
  EXPECT_TRUE(coin->IfPickGlass);
  expectNear(c->transform().position(), cStopped, 1e-3f, "the sign without a flat does not fly");
}

TEST(LetterJudging, OnlyASwipeOfMoreThanFortyPixelsIsJudged) {
  Letters r;
  EScript* e = r.sign(1, EDirect::Up);
  r.play();
  r.frame();
  r.swipe({540.f, 900.f}, {540.f, 900.f});  // a tap, with the last direction (up) matching
  EXPECT_FALSE(e->ifBlast);
  EXPECT_FLOAT_EQ(e->dropSpeed, 1.f);
  r.swipe({540.f, 900.f}, {580.f, 900.f});  // exactly 40 pixels right
  EXPECT_FALSE(e->ifBlast);
  EXPECT_FLOAT_EQ(e->dropSpeed, 1.f);
  r.swipe({540.f, 900.f}, {581.f, 900.f});  // 41 pixels right: judged, and wrong
  EXPECT_FLOAT_EQ(e->dropSpeed, 4.f);
  r.swipe({540.f, 900.f}, {540.f, 941.f});  // 41 pixels up: judged, and right
  EXPECT_TRUE(e->ifBlast);
}

TEST(LetterJudging, TheStartingTapIsNoSwipe) {
  Letters r;
  EScript* e = r.sign(1, EDirect::Up);  // the swipe control's first direction is up too
  r.frame();
  r.f.tapTouch();
  EXPECT_EQ(r.state(), GameState::Play);
  r.frame();
  EXPECT_FALSE(e->ifBlast);
  EXPECT_FALSE(e->ifFront);
  EXPECT_FLOAT_EQ(e->dropSpeed, 1.f);
}

TEST(LetterJudging, InThePauseATapResumesUnjudgedAndASwipeResumesJudged) {
  Letters r;
  EScript* e = r.sign(1, EDirect::Left);
  r.play();
  r.frame();
  r.setState(GameState::DirectPlay);
  r.swipe({540.f, 900.f}, {540.f, 900.f});
  EXPECT_EQ(r.state(), GameState::Play);
  EXPECT_FALSE(e->ifBlast);
  EXPECT_FLOAT_EQ(e->dropSpeed, 1.f);
  r.setState(GameState::DirectPlay);
  r.swipe({540.f, 900.f}, {340.f, 900.f});  // left
  EXPECT_EQ(r.state(), GameState::Play);
  EXPECT_TRUE(e->ifBlast);
  EXPECT_TRUE(r.runner->getComponent<engine::Animator>()->getBool("Left"));
}

TEST(LetterFollow, KeepsItsObjectAheadOfAndAboveTheRacer) {
  Letters r;
  engine::GameObject* lantern = r.scene().createObject("Lantern");
  auto* follow = lantern->addComponent<Efollow>();
  r.frame();
  ASSERT_EQ(follow->target.get(), r.runner);
  r.runner->transform().setPosition(Vec3(1.f, 0.5f, 6.f));
  r.runner->transform().setEulerAngles(Vec3(0.f, 90.f, 0.f));  // facing +x
  r.f.frame(RaceFixture::kFrame);
  const Vec3 feet = r.runner->transform().position();
  expectNear(lantern->transform().position(), feet + 10.f * r.runner->transform().forward() + Vec3(0.f, 5.f, 0.f), 1e-3f,
             "10 ahead and 5 up");
  EXPECT_NEAR(r.runner->transform().forward().x, 1.f, 1e-4f);
}
