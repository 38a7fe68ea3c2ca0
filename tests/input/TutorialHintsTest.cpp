// The tutorial hints: the guide zone's conditions and single firing, the pulsing hint and where it
// shows, the finger that follows the drawing, and the sweeping finger of the start screen.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/SpineFixture.h"
#include "drawing/DrawTrail.h"
#include "drawing/MouseDraw.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "input/FingerLeftAndRight.h"
#include "input/FingerShow.h"
#include "input/GuideTrigger.h"
#include "input/PlayFingerShow.h"
#include "input/QuilloInput.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Differs from the text that the zone writes on level two, so a test can tell whether the hint's
// text was replaced.
constexpr const char* kOwnText = "Draw a line!";

/// The level spine with the stroke capture, the hint with its text, a guide zone and a player body
/// whose collider sits on a child (as a racer's limbs would).
struct HintScene {
  SpineFixture f;
  MouseDraw* draw = nullptr;
  FingerShow* hint = nullptr;
  engine::UiText* text = nullptr;
  GuideTrigger* zone = nullptr;
  engine::GameObject* player = nullptr;
  engine::Collider* playerCollider = nullptr;
  engine::Collider* opponentCollider = nullptr;

  // Wires the scene inside one build block and then runs a frame, so a test starts in WaitPlay
  // with the hint already hidden. The zone gets no collider here: most tests call onTriggerEnter
  // themselves, and the physics test adds its own volume.
  explicit HintScene(int level) {
    f.build<QuilloInput>(level);
    engine::Scene& s = *f.scene;
    s.beginBuild();
    draw = s.createObject("Draw")->addComponent<MouseDraw>();
    draw->PrintTemplate = s.addTemplate({"Step", [](engine::GameObject& o) { o.setTag("Stair"); }});
    engine::GameObject* label = s.createObject("HintText");
    text = label->addComponent<engine::UiText>(kOwnText);
    hint = s.createObject("Hint")->addComponent<FingerShow>();
    hint->showText = text;
    zone = s.createObject("Zone")->addComponent<GuideTrigger>();
    player = s.createObject("Player");
    player->setTag("Player");
    player->addComponent<engine::Rigidbody>()->setUseGravity(false);
    playerCollider = s.createObject("Body", player)->addComponent<engine::SphereCollider>();
    // Carries a collider just as the player does, so the tag is what sets the two apart for the
    // zone.
    engine::GameObject* opponent = s.createObject("Opponent");
    opponent->setTag("AiPlayer");
    opponentCollider = opponent->addComponent<engine::SphereCollider>();
    s.endBuild();
    f.frame();
  }

  // Moves the tagged root, not the child with the collider, because the zone's limit is about
  // where the racer stands along z.
  void playerAt(float z) {
    player->transform().setPosition(Vec3(0.f, 0.f, z));
  }
  // This scene adds no CanvasGroup itself, so both alpha readers rely on the components having put
  // one on their object by the time the constructor is done.
  float textAlpha() const { return text->gameObject().getComponent<engine::CanvasGroup>()->alpha; }
  float hintAlpha() const { return hint->gameObject().getComponent<engine::CanvasGroup>()->alpha; }
};

}  // namespace

// One entry into the zone. The state and z decide whether the game pauses, and the level decides
// whether the text changes with it.
struct GuideCase {
  const char* name;
  int level;
  GameState state;  // when the racer enters
  float racerZ;
  GameState after;
  const char* text;  // the hint's text afterwards
};

class GuideZone : public ::testing::TestWithParam<GuideCase> {};

// Calls the trigger handler directly, so the racer's z can be set to the exact limit: 5 still
// pauses and 5.01 does not.
TEST_P(GuideZone, PausesOnlyTheFirstLevelsNearTheStartInPlay) {
  const GuideCase& c = GetParam();
  HintScene h(c.level);
  // The steps are drawn in Play whatever the case's own state is, so that there is something for
  // the pause to clear. The state under test is set only after that.
  h.f.gsm->gameState = GameState::Play;
  h.draw->MoveInputAction(Vec3(100.f, 400.f, 0.f));
  h.draw->MoveInputAction(Vec3(160.f, 400.f, 0.f));
  // The first move lays one step at 100 px, and the 60 px to the second add three more at 20 px
  // each.
  ASSERT_EQ(h.draw->stairList.size(), 4u);
  h.f.gsm->gameState = c.state;
  h.playerAt(c.racerZ);
  h.zone->onTriggerEnter(*h.playerCollider);
  // Set in every case, even where nothing pauses: an entry by the player uses the zone up whatever
  // its outcome.
  EXPECT_TRUE(h.zone->ifGuide);
  EXPECT_EQ(h.f.state(), c.after);
  EXPECT_EQ(h.text->text, c.text);
  const bool paused = c.after == GameState::DirectPlay;
  EXPECT_EQ(h.draw->stairList.empty(), paused);  // the pause clears the player's steps
  h.f.frame();
  EXPECT_EQ(h.hintAlpha() == 1.f, paused || c.after == GameState::Win);  // the win shows the finger too
  EXPECT_EQ(h.textAlpha() == 1.f, paused);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, GuideZone,
    ::testing::Values(GuideCase{"LevelOne", 1, GameState::Play, 2.f, GameState::DirectPlay, kOwnText},
                      GuideCase{"LevelTwo", 2, GameState::Play, 2.f, GameState::DirectPlay, "Double Click!"},
                      GuideCase{"LevelThree", 3, GameState::Play, 2.f, GameState::Play, kOwnText},
                      GuideCase{"AtTheEdge", 1, GameState::Play, 5.f, GameState::DirectPlay, kOwnText},
                      GuideCase{"PastTheEdge", 1, GameState::Play, 5.01f, GameState::Play, kOwnText},
                      GuideCase{"BeforeTheStart", 1, GameState::WaitPlay, 2.f, GameState::WaitPlay, kOwnText},
                      GuideCase{"AfterTheWin", 2, GameState::Win, 2.f, GameState::Win, kOwnText}),
    [](const auto& info) { return std::string(info.param.name); });

// The opponent's entry must leave ifGuide false, or the player's entry after it could no longer
// pause the game.
TEST(GuideZone, IgnoresOpponentsAndFiresOnce) {
  HintScene h(1);
  h.f.gsm->gameState = GameState::Play;
  h.playerAt(1.f);
  h.zone->onTriggerEnter(*h.opponentCollider);
  EXPECT_FALSE(h.zone->ifGuide);
  EXPECT_EQ(h.f.state(), GameState::Play);
  h.zone->onTriggerEnter(*h.playerCollider);
  ASSERT_EQ(h.f.state(), GameState::DirectPlay);
  // Ends the pause, so the next entry meets Play within the limit again and only the spent zone
  // can hold it back.
  h.hint->HaveActionAndPlay();
  EXPECT_EQ(h.f.state(), GameState::Play);
  h.zone->onTriggerEnter(*h.playerCollider);
  EXPECT_EQ(h.f.state(), GameState::Play);
}

TEST(GuideZone, AnEntryBeforeTheStartUsesItUp) {
  HintScene h(1);
  h.zone->onTriggerEnter(*h.playerCollider);  // WaitPlay
  h.f.gsm->gameState = GameState::Play;
  // The racer still stands at z 0 and the state is now Play, so this entry would pause the game if
  // the first had not been counted.
  h.zone->onTriggerEnter(*h.playerCollider);
  EXPECT_EQ(h.f.state(), GameState::Play);
}

TEST(GuideZone, TheRunningRacerTriggersItThroughThePhysics) {
  HintScene h(1);
  // The body moves at 4 units a second from z 0 towards this volume at z 2. The contact comes from
  // the collider on the child, while the Rigidbody and the Player tag are on the root.
  auto* volume = h.zone->gameObject().addComponent<engine::BoxCollider>(Vec3(4.f, 2.f, 0.5f));
  volume->setIsTrigger(true);
  h.zone->transform().setPosition(Vec3(0.f, 0.f, 2.f));
  h.f.gsm->gameState = GameState::Play;
  auto* body = h.player->getComponent<engine::Rigidbody>();
  body->setVelocity(Vec3(0.f, 0.f, 4.f));
  // Stops at the first frame that leaves Play; the 50 frames only bound a run in which nothing
  // fires.
  for (int i = 0; i < 50 && h.f.state() == GameState::Play; ++i) h.f.frame();
  EXPECT_EQ(h.f.state(), GameState::DirectPlay);
  EXPECT_LE(h.player->transform().position().z, GuideTrigger::kMaxRacerZ);
}

TEST(FingerHint, ResumesOnlyTheTutorialPause) {
  HintScene h(1);
  // The call may come at any stage of the game, so in these states it has to do nothing; otherwise
  // it could start a waiting level or revive a finished one.
  for (GameState s : {GameState::WaitPlay, GameState::Play, GameState::Win, GameState::Lost}) {
    h.f.gsm->gameState = s;
    h.hint->HaveActionAndPlay();
    EXPECT_EQ(h.f.state(), s);
  }
  h.f.gsm->gameState = GameState::DirectPlay;
  h.hint->HaveActionAndPlay();
  EXPECT_EQ(h.f.state(), GameState::Play);
}

TEST(FingerHint, PulsesBetweenAboutOnePointSixAndTwo) {
  HintScene h(1);
  h.f.gsm->gameState = GameState::DirectPlay;
  // Both start outside the possible range, so the first sample replaces them. The limits checked
  // at the end leave room for a pulse that turns a little past its bounds.
  float low = 10.f, high = 0.f;
  for (int i = 0; i < 300; ++i) {
    h.f.frame();
    const float s = h.hint->transform().localScale().x;
    EXPECT_EQ(s, h.hint->scaleNum);
    EXPECT_EQ(h.hint->transform().localScale().y, s);
    low = std::min(low, s);
    high = std::max(high, s);
  }
  EXPECT_GT(low, 1.5f);
  EXPECT_LT(low, 1.65f);
  EXPECT_GT(high, 1.95f);
  EXPECT_LT(high, 2.1f);
}

TEST(FingerHint, StandsMidScreenInThePauseAndLowRightInTheWinWithoutTouchingTheText) {
  HintScene h(1);
  const Vec2 screen = h.f.input().screenSize();
  EXPECT_EQ(h.hintAlpha(), 0.f);  // hidden from the start
  EXPECT_EQ(h.textAlpha(), 0.f);
  h.f.gsm->gameState = GameState::DirectPlay;
  h.f.frame();
  EXPECT_EQ(Vec2(h.hint->transform().position()), 0.5f * screen);
  EXPECT_EQ(h.textAlpha(), 1.f);
  // The order of states matters: the text is visible in the win only because the pause came first.
  // Reached straight from Play, as in the zone's AfterTheWin case, the win shows the finger and
  // leaves the text hidden.
  h.f.gsm->gameState = GameState::Win;
  h.f.frame();
  EXPECT_EQ(h.hintAlpha(), 1.f);
  EXPECT_NEAR(h.hint->transform().position().x, 0.8f * screen.x, 1e-3f);
  EXPECT_NEAR(h.hint->transform().position().y, 0.2f * screen.y, 1e-3f);
  EXPECT_EQ(h.textAlpha(), 1.f);  // left as the pause had it
  h.f.gsm->gameState = GameState::WinPass;
  h.f.frame();
  EXPECT_EQ(h.hintAlpha(), 0.f);
  EXPECT_EQ(h.textAlpha(), 0.f);
}

TEST(DrawingFinger, FollowsTheTouchOnlyWhileDrawingInPlay) {
  SpineFixture f;
  f.build<QuilloInput>();
  engine::Scene& s = *f.scene;
  s.beginBuild();
  engine::GameObject* holder = s.createObject("Holder");
  holder->transform().setLocalScale(Vec3(1.f, 0.5f, 1.f));
  engine::GameObject* hand = s.createObject("Finger", holder);
  hand->addComponent<engine::UiRect>(Vec2(0.5f), Vec2(100.f, 400.f));
  hand->transform().setLocalScale(Vec3(0.6f, 0.6f, 1.f));
  auto* finger = hand->addComponent<PlayFingerShow>();
  s.endBuild();
  f.frame();
  // Height is the size on screen, with the parent's scale included: 400 * 0.5 * 0.6 = 120.
  EXPECT_FLOAT_EQ(finger->height, 400.f * 0.5f * 0.6f);
  auto alpha = [&] { return finger->canvasGroup->alpha; };
  f.input().touchDown(0, {300.f, 500.f});  // starts the game: no gesture
  f.frame();
  f.input().touchUp(0, {300.f, 500.f});
  f.frame();
  EXPECT_EQ(alpha(), 0.f);
  f.input().touchDown(1, {300.f, 500.f});
  f.frame();
  EXPECT_EQ(alpha(), 0.f);  // down, not yet drawing
  f.input().touchMove(1, {340.f, 560.f});
  f.frame();
  EXPECT_EQ(alpha(), 1.f);
  EXPECT_TRUE(finger->canvasGroup->blocksRaycasts);
  // The picture's centre hangs half its height below the touch, which puts its top edge at the
  // contact point: 560 - 60 = 500.
  EXPECT_EQ(Vec2(hand->transform().position()), Vec2(340.f, 560.f - 0.5f * finger->height));
  // Leaving Play hides the finger in the middle of a stroke, although the touch is still down and
  // moving.
  f.gsm->gameState = GameState::DirectPlay;
  f.input().touchMove(1, {360.f, 580.f});
  f.frame();
  EXPECT_EQ(alpha(), 0.f);
  EXPECT_FALSE(finger->canvasGroup->blocksRaycasts);
  // Play is restored before the release, so the last check sees the finger hidden by the lifted
  // touch and not by the state.
  f.gsm->gameState = GameState::Play;
  f.input().touchUp(1, {360.f, 580.f});
  f.frame();
  EXPECT_EQ(alpha(), 0.f);
}

// Samples the sweep frame by frame, counting turns and keeping the extremes, then checks that it
// freezes once the game starts.
TEST(StartFinger, SweepsBothWaysWithinItsReachOnlyBeforeTheStart) {
  SpineFixture f;
  f.build<QuilloInput>();
  engine::Scene& s = *f.scene;
  s.beginBuild();
  engine::GameObject* sweep = s.createObject("Sweep");
  sweep->transform().setPosition(Vec3(540.f, 600.f, 0.f));
  auto* mover = sweep->addComponent<FingerLeftAndRight>();
  engine::GameObject* picture = s.createObject(FingerLeftAndRight::kFingerChild, sweep);
  s.endBuild();
  const float reach = 0.2f * f.input().screenWidth();
  float low = 1e9f, high = -1e9f;
  int turns = 0;
  float lastX = 540.f, lastStep = 0.f;
  for (int i = 0; i < 200; ++i) {
    f.frame();
    const float x = sweep->transform().position().x;
    const float step = x - lastX;
    // A turn is a change of sign between two steps. The first frame has no earlier step to compare
    // with, hence the test for zero.
    if (lastStep != 0.f && (step > 0.f) != (lastStep > 0.f)) ++turns;
    lastX = x;
    lastStep = step;
    low = std::min(low, x);
    high = std::max(high, x);
    ASSERT_TRUE(picture->activeSelf());
  }
  // The sign of addNum is the direction of travel, so only its size is compared.
  EXPECT_FLOAT_EQ(mover->addNum > 0.f ? mover->addNum : -mover->addNum, reach / 20.f);
  // At a twentieth of the reach per frame, 200 frames cover ten reaches: one to the first edge and
  // two for each crossing. That makes about five turns, and asking for four leaves a margin.
  EXPECT_GE(turns, 4);
  // The sweep may pass its edge by one step before it turns back, while the two checks after these
  // make sure that it gets to both edges.
  EXPECT_GE(low, 540.f - reach - reach / 20.f - 1e-2f);
  EXPECT_LE(high, 540.f + reach + reach / 20.f + 1e-2f);
  EXPECT_LT(low, 540.f - reach + 1e-2f);
  EXPECT_GT(high, 540.f + reach - 1e-2f);
  f.gsm->gameState = GameState::Play;
  f.frame();
  // Read after the first frame in Play, so the five frames that follow must not add even one step.
  const float still = sweep->transform().position().x;
  f.frames(5);
  EXPECT_EQ(sweep->transform().position().x, still);
  EXPECT_FALSE(picture->activeSelf());
}

TEST(FingerHint, WalksItsCircleAndLaysTrailDotsAtTheTrailsSpacing) {
  HintScene h(1);
  engine::Scene& s = *h.f.scene;
  auto* trail = s.createObject("Trail")->addComponent<DrawTrail>();
  trail->PrintTemplateUiTail = s.addTemplate({"Dot", [](engine::GameObject&) {}});
  h.hint->circlePosition = Vec2(10.f, 20.f);
  const Vec3 top = h.hint->GetVector3FromDegree(90);
  // At 90 degrees the point lies straight above the centre, so y is 20 plus a radius of 50; the
  // tolerance absorbs the rounding of the cosine.
  EXPECT_NEAR(top.x, 10.f, 1e-4f);
  EXPECT_NEAR(top.y, 70.f, 1e-4f);
  EXPECT_EQ(Vec2(h.hint->fingerX, h.hint->fingerY), Vec2(top));
  // One pixel short of the spacing. It must also leave the reference point at the origin: had that
  // moved to 79, the next call would be only 1 px away and lay no dot.
  h.hint->MoveDrawTrail(Vec3(79.f, 0.f, 0.f));
  EXPECT_TRUE(h.hint->tailList.empty());
  h.hint->MoveDrawTrail(Vec3(80.f, 0.f, 0.f));
  ASSERT_EQ(h.hint->tailList.size(), 1u);
  EXPECT_EQ(h.hint->tailList[0]->transform().parent(), &trail->transform());
  EXPECT_EQ(h.hint->tailList[0]->transform().position(), Vec3(80.f, 0.f, 0.f));
  // A laid dot becomes the point from which the next spacing is measured.
  EXPECT_EQ(h.hint->oldClickPosition, Vec3(80.f, 0.f, 0.f));
}
