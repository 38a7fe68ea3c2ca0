/*
 * Feeds touch and mouse events to the gesture controllers and checks the state they reach once the
 * scene has run a frame, which is when a queued event gets polled. A press met in WaitPlay goes to
 * starting the game, while tests about ordinary gestures set gameState to Play by hand first. From
 * there a press, its moves and its release take mouseStatus through Start, Touching and End. The
 * later tests cover what hangs on that path: the tap lock-out, the hand's grip, the manager's
 * choice of controller and steering a body.
 */
#include <gtest/gtest.h>

#include "core/SpineFixture.h"
#include "engine/Log.h"
#include "input/CircleTouch.h"
#include "input/QuilloInput.h"
#include "input/TapMyInput.h"
#include "input/TouchHand.h"
#include "input/TouchLeftRight.h"
#include "engine/physics/Rigidbody.h"
#include "input/TouchRotateCube.h"

using engine::TouchPhase;
using engine::Vec2;

TEST(GestureController, TapToStartIsConsumedByTouch) {
  SpineFixture f;
  auto* c = f.build<QuilloInput>();
  f.frame();
  f.input().touchDown(0, {200.f, 300.f});
  f.frame();
  EXPECT_EQ(f.state(), GameState::Play);
  EXPECT_FALSE(c->ifTouching);
  EXPECT_TRUE(c->ifTapToStartClick);
  EXPECT_EQ(c->mouseStatus, MouseStatus::Start);
  f.input().touchMove(0, {260.f, 300.f});
  f.frame();
  EXPECT_EQ(c->mouseStatus, MouseStatus::Start);  // the same finger feeds no gesture
  EXPECT_EQ(c->ThisMousePosition, Vec2(0.f));
  f.input().touchUp(0, {260.f, 300.f});
  f.frame();
  EXPECT_EQ(c->mouseStatus, MouseStatus::Start);  // a touch release keeps Start
}

// Unlike a touch release, the mouse release reports End even though the press was spent on
// starting the game and no gesture ever began.
TEST(GestureController, TapToStartByMouseEndsOnRelease) {
  SpineFixture f;
  auto* c = f.build<QuilloInput>();
  f.frame();
  f.input().mouseDown({200.f, 300.f});
  f.frame();
  EXPECT_EQ(f.state(), GameState::Play);
  EXPECT_FALSE(c->ifTouching);
  f.input().mouseUp({200.f, 300.f});
  f.frame();
  EXPECT_EQ(c->mouseStatus, MouseStatus::End);
  EXPECT_EQ(c->contralFinger, -1);
}

TEST(GestureController, APollAfterTheStartSeesTheSameTouchAsANewGesture) {
  // TapMyInput polls on the physics step (which starts the game) and again in the same frame.
  SpineFixture f;
  auto* c = f.build<TapMyInput>();
  f.frame();
  f.input().touchDown(3, {10.f, 20.f});
  // The first poll sees WaitPlay and spends the press on the start. The second finds Play with the
  // finger still newly down, so it opens a gesture with finger 3 at its press position.
  f.frame();
  EXPECT_EQ(f.state(), GameState::Play);
  EXPECT_TRUE(c->ifTouching);
  EXPECT_EQ(c->contralFinger, 3);
  EXPECT_EQ(c->mouseStartPosition, Vec2(10.f, 20.f));
}

TEST(GestureController, GestureFollowsTheFingerWithADeadZone) {
  SpineFixture f;
  auto* c = f.build<QuilloInput>();
  f.frame();
  // Setting the state directly skips the tap-to-start, so the first touch below is already an
  // ordinary gesture.
  f.gsm->gameState = GameState::Play;
  f.input().touchDown(0, {100.f, 100.f});
  f.frame();
  EXPECT_TRUE(c->IfTapClick());
  EXPECT_EQ(c->mouseStatus, MouseStatus::Start);
  f.frame();  // held still: the first later poll still marks a move
  EXPECT_TRUE(c->ifMove);
  EXPECT_FALSE(c->IfTapClick());
  EXPECT_EQ(c->mouseStatus, MouseStatus::Touching);

  struct Case {
    float dx, dy, expectDx;
  };
  // A horizontal step of 1 either way reads as 0, while -1.5 and 2 come through whole, without the
  // dead zone being subtracted. The 4 pixels of y in the first case do not count towards it.
  for (Case k : {Case{1.f, 4.f, 0.f}, Case{-1.f, 0.f, 0.f}, Case{2.f, 0.f, 2.f}, Case{-1.5f, 1.f, -1.5f}}) {
    // Each target is built from the last polled position, so dx and dy are exactly the movement of
    // one frame.
    const Vec2 p = c->ThisMousePosition + Vec2(k.dx, k.dy);
    f.input().touchMove(0, p);
    f.frame();
    EXPECT_FLOAT_EQ(c->GetMinusTwoDouchDistacne(), k.expectDx) << k.dx;
    // The vector form has no dead zone: the first case still gives (1, 4) here while the scalar
    // gives 0.
    EXPECT_FLOAT_EQ(c->GetMinusTwoDouchDistacneVector3().x, k.dx);
    EXPECT_FLOAT_EQ(c->GetMinusTwoDouchDistacneVector3().y, k.dy);
    EXPECT_EQ(c->GetThisMousePosition(), engine::Vec3(p, 0.f));
  }
  f.input().touchUp(0, c->ThisMousePosition);
  f.frame();
  EXPECT_EQ(c->mouseStatus, MouseStatus::End);
  EXPECT_EQ(c->touchPhase, TouchPhase::Ended);
  EXPECT_TRUE(c->IfUpMouse());
}

TEST(GestureController, ASystemCancelLeavesTheGestureInProgress) {
  SpineFixture f;
  auto* c = f.build<QuilloInput>();
  f.frame();
  f.gsm->gameState = GameState::Play;
  f.input().touchDown(0, {100.f, 100.f});
  f.frames(2);
  // A cancel is not a release. Code that waits for End, or for ifTouching to drop, gets neither
  // from it.
  f.input().touchCancel(0);
  f.frames(2);
  EXPECT_TRUE(c->ifTouching);
  EXPECT_NE(c->mouseStatus, MouseStatus::End);
}

TEST(GestureController, MouseGestureNeverSetsAFinger) {
  SpineFixture f;
  auto* c = f.build<TapMyInput>();
  f.frame();
  f.gsm->gameState = GameState::Play;
  f.input().mouseDown({50.f, 50.f});
  f.frame();
  for (float x : {60.f, 80.f, 90.f}) {
    f.input().mouseMove({x, 50.f});
    f.frame();
    EXPECT_EQ(c->contralFinger, -1);
    EXPECT_TRUE(c->ifTouching);
  }
  EXPECT_EQ(c->ThisMousePosition, Vec2(90.f, 50.f));
  f.input().mouseUp({90.f, 50.f});
  f.frame();
  EXPECT_EQ(c->mouseStatus, MouseStatus::End);
  f.frame();
  // End lasts for the release poll; one frame later, with no button down, the phase already reads
  // Canceled.
  EXPECT_EQ(c->touchPhase, TouchPhase::Canceled);  // nothing held
}

TEST(GestureController, DuringTheLockOutATapBeginsAnOrdinaryGesture) {
  SpineFixture f;
  auto* c = f.build<QuilloInput>();
  f.frame();
  // The lock is an absolute scene time, not a duration, so one second is added to the current
  // clock to cover the next frame.
  c->SetControlTime(f.scene->clock().time() + 1.f);
  std::vector<Vec2> fallback;
  // The callback is static and captures a local vector by reference, so it has to be cleared
  // before this test returns or a later press could call into a dead frame.
  InputPub::startInputAction = [&](Vec2 p) { fallback.push_back(p); };
  f.input().touchDown(0, {5.f, 6.f});
  f.frame();
  InputPub::startInputAction = nullptr;
  EXPECT_EQ(f.state(), GameState::WaitPlay);
  EXPECT_TRUE(c->ifTouching);
  EXPECT_FALSE(c->ifTapToStartClick);
  EXPECT_TRUE(fallback.empty());  // locked out: not even offered to the stroke capture
}

TEST(GestureController, HandControllerStartsAndGripsWithTheSameTap) {
  SpineFixture f;
  auto* c = f.build<TouchHand>();
  auto* rig = f.scene->createObject("Hand")->addComponent<HandRig>();
  f.scene->createObject("Finger", &rig->gameObject());
  c->hand = rig;
  f.frame();
  EXPECT_FALSE(rig->closed);
  f.input().touchDown(0, {5.f, 6.f});
  f.frame();
  EXPECT_EQ(f.state(), GameState::Play);
  EXPECT_TRUE(c->ifTouching);
  EXPECT_TRUE(rig->closed);
  // Looks at the finger joint itself, since the closed flag alone would not show that the grip
  // bends anything.
  EXPECT_GT(engine::angleBetween(rig->transform().child(0)->localRotation(), engine::kIdentity), 1.f);
  f.input().touchUp(0, {5.f, 6.f});
  f.frames(2);
  EXPECT_FALSE(rig->closed);
}

// One press does both jobs here. ifTapToStartClick stays set as the mark, and it keeps IfTapClick
// and IfUpMouse false although a gesture is running.
TEST(GestureController, WithoutIfTapGameTheStartingTapAlsoBeginsAMarkedGesture) {
  SpineFixture f;
  auto* c = f.build<QuilloInput>();
  c->ifTapGame = false;
  f.frame();
  f.input().touchDown(0, {5.f, 6.f});
  f.frame();
  EXPECT_EQ(f.state(), GameState::Play);
  EXPECT_TRUE(c->ifTouching);
  EXPECT_TRUE(c->ifTapToStartClick);
  EXPECT_FALSE(c->IfTapClick());
  EXPECT_FALSE(c->IfUpMouse());
}

TEST(GestureController, ManagerPicksTheLastActiveControllerAndComplainsAboutTwo) {
  // The error log outlives a single test, so it is emptied first to make the check below see only
  // this scene's message.
  engine::log::clearErrors();
  engine::log::setQuietErrors(true);
  SpineFixture f;
  f.build<TapMyInput>();
  auto* second = f.scene->createObject("Second")->addComponent<TouchRotateCube>();
  auto* off = f.scene->createObject("Off")->addComponent<CircleTouch>();
  // Switched off before the first frame, so it is neither counted, leaving 2 in the message, nor
  // registered as its class's singleton.
  off->gameObject().setActive(false);
  f.frame();
  engine::log::setQuietErrors(false);
  EXPECT_EQ(f.inputManager->inputPub.get(), second);
  ASSERT_FALSE(engine::log::errors().empty());
  EXPECT_EQ(engine::log::errors().back(), "InputPub >1 个=2");
  EXPECT_EQ(TouchRotateCube::singleton, second);
  EXPECT_EQ(CircleTouch::singleton, nullptr);
}

TEST(GestureController, PlatformDecidesTheEquipment) {
  for (auto [platform, expected] : {std::pair{engine::Platform::Android, EuipmentType::android},
                                    {engine::Platform::IPhone, EuipmentType::ios},
                                    {engine::Platform::Desktop, EuipmentType::pc}}) {
    SpineFixture f;
    auto* c = f.build<QuilloInput>();
    f.input().setPlatform(platform);
    c->SetupEquipmentType();
    EXPECT_EQ(c->myEquipment, expected);
  }
}

TEST(GestureController, LeftRightDragPushesTheBodyAndStopsIt) {
  // The controller polls on physics steps and again each frame, so its steering sees the drag in the
  // frames that have no physics step; at 60 frames a second against 50 steps that is one in six.
  SpineFixture f;
  auto* c = f.build<TouchLeftRight>();
  engine::GameObject* player = f.scene->createObject("Body");
  auto* body = player->addComponent<engine::Rigidbody>();
  // With gravity on, the exact comparison with zero velocity at the end could not hold.
  body->setUseGravity(false);
  c->Player = player;
  const float dt = 1.f / 60.f;
  f.frame(dt);
  f.gsm->gameState = GameState::Play;
  float x = 500.f;
  f.input().touchDown(0, {x, 500.f});
  f.frame(dt);
  for (int i = 0; i < 30; ++i) {
    f.input().touchMove(0, {x += 10.f, 500.f});
    f.frame(dt);
  }
  EXPECT_GT(body->velocity().x, 0.f);
  // Twelve frames hold about two without a physics step: one to stop the body and one to push it
  // back. The check therefore accepts zero as well as a negative speed.
  for (int i = 0; i < 12; ++i) {  // dragging back stops it before pushing the other way
    f.input().touchMove(0, {x -= 10.f, 500.f});
    f.frame(dt);
  }
  EXPECT_LE(body->velocity().x, 0.f);
  f.input().touchUp(0, {x, 500.f});
  f.frames(3, dt);
  EXPECT_EQ(body->velocity(), engine::Vec3(0.f));  // an idle finger stops it
}
