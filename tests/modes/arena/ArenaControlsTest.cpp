// The arena's controls: where a press lands decides the one control it starts; the stick's knob and
// output; two fingers; the mouse; the skill pad's aim, fire and cool-down; the hero's walk; the back key.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/MyMath.h"
#include "engine/animation/Animator.h"
#include "modes/arena/Skill1AniDeal.h"
#include "tests/modes/arena/ArenaFixture.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// One row of the press table. A negative x is a sentinel that picks the skill button's own
// position, and y is then ignored; the three flags are the claims expected after one frame.
struct Claim {
  const char* name;
  float x, y;  // shares of the screen; the skill button when x < 0
  bool stick, camera, pad;
};

// Measured in x and y only, so a difference in depth between knob and base does not count.
float knobOffset(ArenaFixture& a) {
  const Vec3 base = a.stick->transform().position(), knob = a.stick->solidBall->transform().position();
  return glm::length(Vec2(knob.x - base.x, knob.y - base.y));
}

}  // namespace

TEST(ArenaControls, EachNewPressStartsOneControlByWhereItLands) {
  const Claim cases[] = {
      {"middle: stick", 0.5f, 0.5f, true, false, false},
      {"right: camera slide", 0.7f, 0.5f, false, true, false},
      {"far left: nothing", 0.02f, 0.5f, false, false, false},
      {"high: nothing", 0.3f, 0.9f, false, false, false},
      {"on the border: the stick alone", 0.6f, 0.5f, true, false, false},
      {"the skill button: the pad alone", -1.f, 0.f, false, false, true},
  };
  // A new arena per row, so a control claimed by one press cannot still be held when the next row
  // lands.
  for (const Claim& c : cases) {
    SCOPED_TRACE(c.name);
    ArenaFixture a;
    // Shares are scaled by the live screen size, so 0.5, 0.5 is the middle whatever the
    // resolution.
    const Vec2 p = c.x < 0.f ? a.button() : Vec2(c.x * a.W(), c.y * a.H());
    a.input().touchDown(0, p);
    a.frame();
    EXPECT_EQ(a.stick->ifContral, c.stick);
    EXPECT_EQ(a.stick->ifMoveMap, c.camera);
    EXPECT_EQ(a.pad->ifContral, c.pad);
  }
}

TEST(ArenaControls, KnobStaysOnItsCircleAndTheOutputIsAUnitDirection) {
  ArenaFixture a;
  const Vec2 p(0.3f * a.W(), 0.4f * a.H());
  a.input().touchDown(0, p);
  a.frame();
  EXPECT_EQ(a.stick->transform().position(), Vec3(p, 0.f));  // the base floats to the finger
  // The farthest the knob may sit from the base's centre: 130 - 56 = 74 pixels. The drag below
  // goes to 148, twice that, so the knob has to be held back at 74.
  const float r = 0.5f * 260.f - 0.5f * 112.f;
  a.input().touchMove(0, p + Vec2(2.f * r, 0.f));
  a.frame();
  EXPECT_NEAR(knobOffset(a), r, 1e-3f);
  EXPECT_FLOAT_EQ(a.stick->inputH, 1.f);
  EXPECT_FLOAT_EQ(a.stick->inputV, 0.f);
  // One pixel is well inside the limit, so the knob follows exactly, yet the output is still a
  // full 1. It carries direction only, not how far the stick is pushed.
  a.input().touchMove(0, p + Vec2(0.f, 1.f));
  a.frame();
  EXPECT_FLOAT_EQ(a.stick->inputH, 0.f);
  EXPECT_FLOAT_EQ(a.stick->inputV, 1.f);
  EXPECT_NEAR(knobOffset(a), 1.f, 1e-3f);
  // Right on the base: the output keeps its last value.
  a.input().touchMove(0, p);
  a.frame();
  EXPECT_FLOAT_EQ(a.stick->distance, 0.f);
  EXPECT_FLOAT_EQ(a.stick->inputV, 1.f);
  // Lifting clears the output that the centred finger had kept, and sends the floating base home
  // to oriContralPosition.
  a.input().touchUp(0, p);
  a.frame();
  EXPECT_FALSE(a.stick->ifContral);
  EXPECT_EQ(a.stick->inputV, 0.f);
  EXPECT_EQ(a.stick->transform().position(), a.stick->oriContralPosition);
}

TEST(ArenaControls, LiftingTheStickFingerKeepsTheCameraSlide) {
  ArenaFixture a;
  const Vec3 rig0 = a.rig->transform().position();
  a.input().touchDown(0, {0.3f * a.W(), 0.4f * a.H()});
  a.input().touchDown(1, {0.8f * a.W(), 0.5f * a.H()});
  a.frame();
  ASSERT_TRUE(a.stick->ifContral);
  ASSERT_TRUE(a.stick->ifMoveMap);
  a.input().touchUp(0, {0.3f * a.W(), 0.4f * a.H()});
  // Sent in the same frame as the other finger's lift, so the slide has to survive the stick's
  // release and still apply its own travel.
  a.input().touchMove(1, {0.8f * a.W() + 100.f, 0.5f * a.H() - 40.f});
  a.frame();
  EXPECT_FALSE(a.stick->ifContral);
  EXPECT_TRUE(a.stick->ifMoveMap);
  // 0.005 world units per pixel of travel: screen x to world x, screen y to world z.
  const Vec3 moved = a.rig->transform().position() - rig0;
  // 100 pixels right give 100 * 0.005 = 0.5 in x; 40 pixels down give -40 * 0.005 = -0.2 in z.
  EXPECT_NEAR(moved.x, 0.5f, 1e-4f);
  EXPECT_NEAR(moved.z, -0.2f, 1e-4f);
}

TEST(ArenaControls, CameraSlideIsTheSameAtAnyFrameRate) {
  for (float dt : {1.f / 30.f, 1.f / 60.f, 1.f / 144.f}) {
    SCOPED_TRACE(dt);
    ArenaFixture a;
    const Vec3 rig0 = a.rig->transform().position();
    Vec2 p(0.8f * a.W(), 0.5f * a.H());
    a.input().touchDown(1, p);
    a.frame(dt);
    for (int i = 0; i < 10; ++i) {
      p.x += 20.f;
      a.input().touchMove(1, p);
      a.frame(dt);
    }
    // Ten moves of 20 pixels are 200 pixels, and 200 * 0.005 = 1 unit. Scaling the slide by the
    // frame time would give a different distance for each dt in the list.
    EXPECT_NEAR(a.rig->transform().position().x - rig0.x, 1.f, 1e-4f);
  }
}

TEST(ArenaControls, AVanishedFingerReleasesTheStick) {
  ArenaFixture a;
  a.input().touchDown(0, {0.3f * a.W(), 0.4f * a.H()});
  a.input().touchDown(1, {0.8f * a.W(), 0.5f * a.H()});
  a.frame();
  a.input().touchMove(0, {0.3f * a.W() + 50.f, 0.4f * a.H()});
  a.frame();
  // The output must be non-zero here, or the zero checked after the fingers vanish would prove
  // nothing.
  ASSERT_EQ(a.stick->inputH, 1.f);
  a.input().releaseAll();  // the fingers are gone without a lift (the window lost focus)
  a.frame();
  EXPECT_FALSE(a.stick->ifContral);
  EXPECT_FALSE(a.stick->ifMoveMap);
  EXPECT_EQ(a.stick->inputH, 0.f);
}

TEST(ArenaControls, MouseReleasesTheStickAnywhereAndNeverSlidesTheView) {
  ArenaFixture a;
  const Vec3 rig0 = a.rig->transform().position();
  a.input().mouseDown({0.3f * a.W(), 0.4f * a.H()});
  a.frame();
  // The pointer crosses into the camera strip while held. The stick keeps it, because the claim is
  // settled by where the press began.
  a.input().mouseMove({0.9f * a.W(), 0.2f * a.H()});
  a.frame();
  EXPECT_TRUE(a.stick->ifContral);
  EXPECT_GT(a.stick->inputH, 0.f);
  // Let go far from the stick and high on the screen, where a press would start nothing; the
  // release must count all the same.
  a.input().mouseUp({0.9f * a.W(), 0.95f * a.H()});
  a.frame();
  EXPECT_FALSE(a.stick->ifContral);
  EXPECT_EQ(a.stick->inputH, 0.f);
  // A mouse press in the camera strip starts nothing.
  a.input().mouseDown({0.8f * a.W(), 0.5f * a.H()});
  a.frame();
  // As a touch slide, 200 pixels would move the rig by a whole unit, so an unchanged position
  // shows that the mouse was ignored.
  a.input().mouseMove({0.8f * a.W() + 200.f, 0.5f * a.H()});
  a.frame();
  EXPECT_FALSE(a.stick->ifMoveMap);
  EXPECT_EQ(a.rig->transform().position(), rig0);
}

TEST(ArenaControls, AimArrowFollowsTheDragAngle) {
  // Angles are degrees counter-clockwise from +x, kept positive: straight down reads 270, not -90.
  EXPECT_DOUBLE_EQ(PelunControl::MyMath::AngleFromTo(Vec2(0.f), Vec2(0.f, -1.f)), 270.0);
  EXPECT_DOUBLE_EQ(PelunControl::MyMath::AngleFromTo(Vec2(0.f), Vec2(-1.f, 0.f)), 180.0);
  ArenaFixture a;
  a.input().touchDown(5, a.button());
  a.frame();
  EXPECT_TRUE(a.pad->circle->activeSelf());
  EXPECT_TRUE(a.pad->myArrow->activeSelf());
  for (auto [drag, angle] : {std::pair{Vec2(0.f, -100.f), 270.f}, std::pair{Vec2(-100.f, 0.f), 180.f}}) {
    a.input().touchMove(5, a.button() + drag);
    a.frame();
    // skillAngle is reached without a pad instance, so its value is shared and outlives a single
    // arena. Each drag must overwrite what the one before left there.
    EXPECT_FLOAT_EQ(PelunControl::SkillTouchControl::skillAngle, angle);
    EXPECT_NEAR(a.pad->myArrow->transform().eulerAngles().z, angle, 1e-3f);
  }
}

TEST(ArenaControls, ReleaseFiresTheDashAlongTheAimInEveryDirection) {
  // Straight up and down dash too, not only aims with a sideways part.
  for (Vec2 drag : {Vec2(-100.f, 0.f), Vec2(0.f, 100.f), Vec2(0.f, -100.f), Vec2(60.f, 60.f)}) {
    SCOPED_TRACE(std::to_string(drag.x) + "," + std::to_string(drag.y));
    ArenaFixture a;
    a.play();
    a.aimAndRelease(drag);
    // Only the direction matters. The drag of (60, 60) becomes about (0.707, 0.707), so the 0.6
    // dash moves the hero by about 0.424 in both x and z; screen y maps to world z.
    const Vec2 dir = glm::normalize(drag);
    const Vec3 p = a.hero->transform().position();
    EXPECT_NEAR(p.x, 0.6f * dir.x, 1e-4f);
    EXPECT_NEAR(p.z, 0.6f * dir.y, 1e-4f);
    EXPECT_NEAR(glm::dot(a.hero->transform().forward(), Vec3(dir.x, 0.f, dir.y)), 1.f, 1e-4f);
    EXPECT_FLOAT_EQ(a.fill(), 1.f);
    EXPECT_FALSE(a.pad->myArrow->activeSelf());
  }
}

TEST(ArenaControls, TapOnTheButtonOrNoHeroOnlyStartsTheCoolDown) {
  ArenaFixture a;
  a.play();
  a.input().touchDown(5, a.button());
  a.frame();
  // No move came between press and lift, so there is no direction to dash in, but the cool-down is
  // still spent.
  a.input().touchUp(5, a.button());
  a.frame();
  EXPECT_EQ(a.hero->transform().position(), Vec3(0.f));
  EXPECT_FLOAT_EQ(a.fill(), 1.f);

  ArenaFixture b;
  b.play();
  // With no hero to move, a properly aimed release must still get through and start the cool-down.
  // A second arena is used because the first pad is already cooling.
  b.pad->player = nullptr;
  b.aimAndRelease({100.f, 0.f});
  EXPECT_EQ(b.hero->transform().position(), Vec3(0.f));
  EXPECT_FLOAT_EQ(b.fill(), 1.f);
}

TEST(ArenaControls, CoolDownHalfDoneAfterOneSecondIgnoresPressesOnBothPaths) {
  ArenaFixture a;
  a.play();
  a.aimAndRelease({100.f, 0.f});
  const Vec3 after = a.hero->transform().position();
  // 60 frames of 1/60 s. Half the fill left after one second means the whole cool-down lasts two,
  // or 120 frames.
  a.frames(60);  // one second after the fire
  EXPECT_NEAR(a.fill(), 0.5f, 0.01f);
  // A touch on the dimmed button: no aim, and neither the stick nor the view takes it.
  a.aimAndRelease({100.f, 0.f}, 6);
  EXPECT_FALSE(a.stick->ifMoveMap);
  EXPECT_EQ(a.hero->transform().position(), after);
  a.input().mouseDown(a.button());
  a.frame();
  EXPECT_FALSE(a.pad->ifContral);
  EXPECT_FALSE(a.stick->ifContral);
  a.input().mouseUp(a.button());
  a.frame();
  EXPECT_EQ(a.hero->transform().position(), after);
  // The ignored touch took three frames and the mouse press two, so this ends 60 + 5 + 60 = 125
  // frames after the fire, past the 120 needed. A press that restarted the cool-down would leave
  // some fill here.
  a.frames(60);
  EXPECT_EQ(a.fill(), 0.f);
  a.aimAndRelease({100.f, 0.f});
  // A second dash adds 0.6, so a gain above 0.5 shows that the pad fires again once cooled.
  EXPECT_GT(a.hero->transform().position().x, after.x + 0.5f);
}

TEST(ArenaControls, CancelledOrVanishedAimingFingerFiresNothing) {
  for (bool vanish : {false, true}) {
    SCOPED_TRACE(vanish ? "vanished" : "cancelled");
    ArenaFixture a;
    a.play();
    a.input().touchDown(5, a.button());
    a.frame();
    // A full aim is in place before the finger goes, so an ordinary lift at this point would have
    // dashed.
    a.input().touchMove(5, a.button() + Vec2(100.f, 0.f));
    a.frame();
    if (vanish)
      a.input().releaseAll();
    else
      a.input().touchCancel(5);
    a.frames(2);
    EXPECT_FALSE(a.pad->ifContral);
    EXPECT_EQ(a.hero->transform().position(), Vec3(0.f));
    // Unlike a tap, an aborted aim does not even spend the cool-down.
    EXPECT_EQ(a.fill(), 0.f);
  }
}

TEST(ArenaControls, HeroWalksAndDashesOnlyInPlay) {
  for (GameState s : {GameState::WaitPlay, GameState::Lost, GameState::WinPass}) {
    SCOPED_TRACE(GameStateName(s));
    ArenaFixture a;
    a.gsm->gameState = s;
    a.input().touchDown(0, {0.3f * a.W(), 0.4f * a.H()});
    a.frame();
    a.input().touchMove(0, {0.3f * a.W() + 80.f, 0.4f * a.H()});
    a.frames(30);
    // Shows that the hero stands still because of the game state, not because the stick gave no
    // input.
    EXPECT_EQ(a.stick->inputH, 1.f);  // the stick still follows the finger
    a.aimAndRelease({100.f, 0.f}, 5);
    EXPECT_EQ(a.hero->transform().position(), Vec3(0.f));
    EXPECT_EQ(a.fill(), 0.f);
  }
}

TEST(ArenaControls, MoverStandsWalksTowardTheStickAndTurnsInAnArc) {
  ArenaFixture a;
  a.play();
  a.hero->transform().setRotation(engine::fromEuler(Vec3(0.f, 90.f, 0.f)));  // facing +x
  a.frames(10);
  EXPECT_EQ(a.hero->transform().position(), Vec3(0.f));  // released: stands

  // Held straight up: turns toward +z and walks.
  a.stick->inputH = 0.f;
  a.stick->inputV = 1.f;
  // Stepped by hand with no frame in between, so the stick's own update cannot overwrite the
  // outputs set above.
  a.mover->MoveToCrystle();
  const float first = engine::angleBetween(a.hero->transform().forward(), Vec3(1.f, 0.f, 0.f));
  EXPECT_NEAR(first, 0.06f * 90.f, 0.05f);  // 0.06 of the way per step
  for (int i = 0; i < 200; ++i) a.mover->MoveToCrystle();
  // With 0.94 of the remaining angle left after each step, 201 steps leave far less than a
  // thousandth of a degree.
  EXPECT_NEAR(glm::dot(a.hero->transform().forward(), Vec3(0.f, 0.f, 1.f)), 1.f, 1e-3f);
  const Vec3 p = a.hero->transform().position();
  // Each step covers 2.5 * 0.02 = 0.05 units, so 201 steps make a path of 10.05. The tolerance
  // allows for the curved start, which leaves the straight-line distance a little shorter.
  EXPECT_NEAR(glm::length(p), 201.f * 2.5f * 0.02f, 0.5f);

  // Reversed: the heading swings round step by step while the hero keeps walking, an arc.
  a.stick->inputV = -1.f;
  // A slight sideways part, because an exact half turn has no shorter way round. The check below
  // takes the absolute offset, so either side would pass.
  a.stick->inputH = -0.01f;
  Vec3 last = a.hero->transform().position();
  float sideways = 0.f;
  for (int i = 0; i < 10; ++i) {
    a.mover->MoveToCrystle();
    const Vec3 now = a.hero->transform().position();
    // The step length stays at 0.05 even in mid-turn: the hero neither slows down nor slides
    // backwards while reversing.
    EXPECT_NEAR(glm::length(now - last), 0.05f, 1e-4f);
    sideways = std::max(sideways, std::fabs(now.x - p.x));
    last = now;
  }
  EXPECT_GT(sideways, 0.1f);
  // After ten steps about 0.94^10 = 0.54 of the half turn is left, so the hero has turned some 83
  // degrees. That is short of 90, and each step still gains a little z.
  EXPECT_GT(last.z, p.z);  // still heading on, not yet turned back
}

TEST(ArenaControls, EscapeAsksToQuit) {
  ArenaFixture a;
  // Idle frames first, to show that the request comes from the key and is not set from the start.
  a.frames(3);
  EXPECT_FALSE(a.scene->quitRequested());
  a.input().keyPress("Escape");
  a.frame();
  EXPECT_TRUE(a.scene->quitRequested());
}

TEST(ArenaControls, DashHookHoldsAndClearsTheAnimationFlags) {
  engine::MemoryServices services;
  engine::Scene scene(services.services);
  auto graph = std::make_shared<engine::AnimatorGraph>();
  // The flags start out true so that clearing them is visible; a flag that began false would pass
  // without the hook doing anything.
  graph->addBool("ifMove", true);
  graph->addBool("ifDash", true);
  graph->addBool("ifSkill");
  graph->addInt("skillNum", 1);
  graph->addState("Idle");
  PelunControl::Skill1AniDeal hook;
  hook.parameName = "skillNum";
  hook.boolName = "ifMove";
  hook.myBoolName = "ifDash";
  hook.status = true;
  graph->addState("Dash", {.length = 0.1f, .loop = false}).addBehaviour(hook);
  // skillNum starts at 1, so this condition already holds and Dash is entered without further
  // input.
  graph->addAnyTransition("Dash").when("skillNum", engine::AnimCondition::Mode::Equals, 1.f);
  graph->addTransition("Dash", "Idle").afterExitTime(1.f);
  auto* animator = scene.createObject("Hero")->addComponent<engine::Animator>(graph);
  scene.tick(1.f / 60.f);  // Idle
  scene.tick(1.f / 60.f);  // into Dash: enter
  ASSERT_TRUE(animator->isInState("Dash"));
  EXPECT_FALSE(animator->getBool("ifMove"));
  EXPECT_TRUE(animator->getBool("ifSkill"));
  // Raised again from outside, so only the hook's per-frame update can explain it being false
  // after the next tick.
  animator->setBool("ifMove", true);
  scene.tick(1.f / 60.f);  // update holds the flag
  EXPECT_FALSE(animator->getBool("ifMove"));
  // The 0.1 s clip lasts about six ticks; the cap of ten keeps a missed exit from looping forever,
  // and the assertion after it reports the failure.
  for (int i = 0; i < 10 && animator->isInState("Dash"); ++i) scene.tick(1.f / 60.f);
  ASSERT_TRUE(animator->isInState("Idle"));
  EXPECT_TRUE(animator->getBool("ifMove"));
  EXPECT_FALSE(animator->getBool("ifDash"));
  // Leaving Dash must reset the number, or the any-state transition would match again and pull the
  // hero straight back into the dash.
  EXPECT_EQ(animator->getInteger("skillNum"), 0);
  EXPECT_FALSE(animator->getBool("ifSkill"));
}
