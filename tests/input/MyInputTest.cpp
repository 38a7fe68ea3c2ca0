// The direct stroke reader: its tap-to-start and lock-out, the stored start position of a beginning
// touch, and the stroke, finger hint and trail it feeds in a scene without a gesture controller.

#include <gtest/gtest.h>

#include "core/SpineFixture.h"
#include "drawing/DrawStartPosition.h"
#include "drawing/DrawTrail.h"
#include "drawing/MouseDraw.h"
#include "engine/ui/UiRect.h"
#include "input/MyInput.h"
#include "input/PlayFingerShow.h"
#include "input/QuilloInput.h"

using engine::Vec2;
using engine::Vec3;

namespace {

struct EndMark : engine::Component {};

struct DirectFixture : ::testing::Test {
  SpineFixture f;
  MyInput* my = nullptr;
  MouseDraw* draw = nullptr;
  DrawTrail* trail = nullptr;
  PlayFingerShow* finger = nullptr;

  void SetUp() override {
    f.build<QuilloInput>();
    // The scene's strokes come from MyInput alone: its gesture controller is switched off, so the
    // input manager publishes none.
    f.pub->setEnabled(false);
    engine::Scene& s = *f.scene;
    s.beginBuild();
    draw = s.createObject("Draw")->addComponent<MouseDraw>();
    draw->PrintTemplate = s.addTemplate({"Step", [](engine::GameObject& o) { o.setTag("Stair"); }});
    draw->LastPrintTemplate = s.addTemplate({"End", [](engine::GameObject& o) { o.addComponent<EndMark>(); }});
    engine::GameObject* marker = s.createObject("Marker");
    marker->transform().setPosition(Vec3(0.f, 0.f, 1.f));
    marker->addComponent<DrawStartPosition>();
    trail = s.createObject("Trail")->addComponent<DrawTrail>();
    trail->PrintTemplateUiTail = s.addTemplate({"Dot", [](engine::GameObject&) {}});
    engine::GameObject* hand = s.createObject("Finger");
    hand->addComponent<engine::UiRect>(Vec2(0.5f), Vec2(100.f, 200.f));
    finger = hand->addComponent<PlayFingerShow>();
    my = s.createObject("MyInput")->addComponent<MyInput>();
    s.endBuild();
    f.frame();
  }

  size_t steps() const {
    size_t n = 0;
    for (const auto& h : draw->stairList) n += h && !h->isDestroying();
    return n;
  }
  size_t dots() const { return trail->transform().children().size(); }
  void mouseTap(Vec2 p) {
    f.input().mouseDown(p);
    f.frame();
    f.input().mouseUp(p);
    f.frame();
  }
};

}  // namespace

TEST_F(DirectFixture, ATapAfterTheLockOutStartsTheGameAndBeginsNoGesture) {
  EXPECT_EQ(my->controlTime, 0.f);  // the moment it was made
  f.input().mouseDown({300.f, 500.f});
  f.frame();
  EXPECT_EQ(f.state(), GameState::Play);
  EXPECT_FALSE(my->GetStartInput());
  f.input().mouseMove({420.f, 560.f});  // the same press moving on feeds nothing
  f.frame();
  EXPECT_FALSE(my->GetIfMove());
  EXPECT_EQ(steps(), 0u);
  EXPECT_EQ(finger->canvasGroup->alpha, 0.f);
  f.input().mouseUp({420.f, 560.f});
  f.frame();
  EXPECT_TRUE(my->ifUp);
  EXPECT_EQ(my->movePosition, Vec3(420.f, 560.f, 0.f));
}

TEST_F(DirectFixture, ResetLocksTheTapToStartForHalfASecond) {
  my->Reset();
  const float until = my->controlTime;
  EXPECT_NEAR(until, f.scene->clock().time() + MyInput::kResetLock, 1e-5f);
  while (f.scene->clock().time() + 0.02f < until) {
    mouseTap({300.f, 500.f});
    ASSERT_EQ(f.state(), GameState::WaitPlay);
  }
  f.frames(2);
  mouseTap({300.f, 500.f});
  EXPECT_EQ(f.state(), GameState::Play);
}

TEST_F(DirectFixture, InPlayTheStrokeBeginsAtTheFirstMoveAndTheFingerAndTrailFollow) {
  mouseTap({300.f, 500.f});
  ASSERT_EQ(f.state(), GameState::Play);
  f.input().mouseDown({200.f, 400.f});
  f.frame();
  EXPECT_TRUE(my->GetStartInput());
  EXPECT_EQ(steps(), 0u);  // outside WaitPlay a press begins no stroke by itself
  f.input().mouseMove({210.f, 400.f});
  f.frame();
  EXPECT_EQ(steps(), 1u);  // the first move does, at the marker
  EXPECT_EQ(draw->stairList.front()->transform().position(), Vec3(0.f, 0.f, 1.f));
  f.input().mouseMove({300.f, 400.f});
  f.frame();
  EXPECT_EQ(steps(), 5u);  // 90 px: four more 20 px samples
  EXPECT_EQ(dots(), 1u);   // 100 px from the press: one dot
  EXPECT_EQ(finger->canvasGroup->alpha, 1.f);
  EXPECT_EQ(Vec2(finger->transform().position()), Vec2(300.f, 400.f - 0.5f * finger->height));
  f.input().mouseUp({300.f, 400.f});
  f.frame();
  EXPECT_FALSE(my->GetStartInput());
  EXPECT_FALSE(draw->lastCreateObject);  // the stroke is finished, its last step swapped
  ASSERT_TRUE(draw->stairList.back());
  EXPECT_NE(draw->stairList.back()->getComponent<EndMark>(), nullptr);
  EXPECT_EQ(finger->canvasGroup->alpha, 0.f);
}

TEST_F(DirectFixture, TouchesFeedTheStrokeWithTheirOwnPositions) {
  mouseTap({300.f, 500.f});
  f.input().touchDown(4, {500.f, 700.f});
  f.frame();
  EXPECT_EQ(steps(), 0u);
  f.input().touchMove(4, {500.f, 745.f});  // straight up: a column of three
  f.frame();
  EXPECT_EQ(my->movePosition, Vec3(500.f, 745.f, 0.f));
  f.input().touchMove(4, {500.f, 790.f});
  f.frame();
  ASSERT_EQ(steps(), 3u);
  EXPECT_NEAR(draw->lastCreateObject->transform().position().y, 0.2f, 1e-4f);
  EXPECT_EQ(dots(), 1u);  // 90 px from where the finger came down
  f.input().touchUp(4, {500.f, 800.f});
  f.frame();
  EXPECT_EQ(my->movePosition, Vec3(500.f, 800.f, 0.f));
  EXPECT_EQ(my->contralFinger, -1);
}

struct StartCase {
  const char* name;
  bool touch;
  Vec2 expected;  // where the trail's sample is seeded by the beginning press
};

class StartPosition : public DirectFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartPosition, ABeginningTouchUsesTheStoredPositionTheMouseItsPointer) {
  // Without a start panel a press in WaitPlay does not start the game and reaches the stroke's start.
  f.scene->destroyNow(&f.tap->gameObject());
  if (GetParam().touch) {
    f.input().touchDown(0, {100.f, 100.f});
    f.frame();
    f.input().touchMove(0, {150.f, 180.f});
    f.frame();
    f.input().touchUp(0, {160.f, 190.f});
    f.frame();
    f.input().touchDown(1, {900.f, 1200.f});
  } else {
    f.input().mouseDown({900.f, 1200.f});
  }
  f.frame();
  EXPECT_EQ(f.state(), GameState::WaitPlay);
  EXPECT_EQ(trail->oldClickPosition, GetParam().expected);
  EXPECT_EQ(steps(), 0u);  // the stroke capture draws nothing before the start
}

INSTANTIATE_TEST_SUITE_P(Paths, StartPosition,
                         ::testing::Values(StartCase{"Touch", true, {160.f, 190.f}},
                                           StartCase{"Mouse", false, {900.f, 1200.f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectFixture, TheTouchAreaEndsAtTheTopBand) {
  const float h = f.input().screenHeight();
  EXPECT_TRUE(my->ifInTouchArea(10.f, 0.92f * h));
  EXPECT_FALSE(my->ifInTouchArea(10.f, 0.92f * h + 1.f));
}
