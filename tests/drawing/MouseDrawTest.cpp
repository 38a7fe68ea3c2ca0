// Stroke capture: the finger path resampled every 20 pixels into steps 0.1 apart, hung from the
// start marker, with screen right becoming +z and screen up becoming +y.

#include <gtest/gtest.h>

#include "drawing/DrawStartPosition.h"
#include "drawing/DrawStep.h"
#include "drawing/MouseDraw.h"
#include "input/QuilloInput.h"
#include "support/SpineFixture.h"

using engine::Vec3;

namespace {

struct EndMark : engine::Component {};

struct StrokeFixture : ::testing::Test {
  SpineFixture f;
  MouseDraw* draw = nullptr;
  engine::GameObject* marker = nullptr;

  void SetUp() override {
    f.build<QuilloInput>();
    engine::Scene& s = *f.scene;
    auto* step = s.addTemplate({"Step", [](engine::GameObject& o) { o.setTag("Stair"); }});
    auto* last = s.addTemplate({"EndStep", [](engine::GameObject& o) {
                                  o.setTag("Stair");
                                  o.addComponent<EndMark>();
                                }});
    draw = s.createObject("Draw")->addComponent<MouseDraw>();
    draw->PrintTemplate = step;
    draw->LastPrintTemplate = last;
    marker = s.createObject("Marker");
    marker->transform().setPosition(Vec3(0.f, 0.5f, 2.f));
    marker->addComponent<DrawStartPosition>();
    f.frame();
    f.gsm->gameState = GameState::Play;
  }

  std::vector<engine::GameObject*> liveSteps() const {
    std::vector<engine::GameObject*> out;
    for (const auto& h : draw->stairList)
      if (h && !h->isDestroying()) out.push_back(h.get());
    return out;
  }
  Vec3 pos(engine::GameObject* o) const { return o->transform().position(); }
};

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(StrokeFixture, FastFingerCatchesUpWithEveryStepAndTheEndSwapsTheLast) {
  draw->MoveInputAction(Vec3(300.f, 600.f, 0.f));  // the stroke begins at the marker
  ASSERT_EQ(liveSteps().size(), 1u);
  expectNear(pos(liveSteps()[0]), Vec3(0.f, 0.5f, 2.f));
  draw->MoveInputAction(Vec3(305.f, 600.f, 0.f));
  draw->MoveInputAction(Vec3(375.f, 600.f, 0.f));  // 75 px from the sample: three steps at once
  auto steps = liveSteps();
  ASSERT_EQ(steps.size(), 4u);
  for (int i = 1; i < 4; ++i) expectNear(pos(steps[i]), Vec3(0.f, 0.5f, 2.f + 0.1f * i));
  expectNear(draw->oldClickPosition, Vec3(360.f, 600.f, 0.f));  // 15 px behind the finger
  draw->EndInputAction();
  f.frame();
  steps = liveSteps();
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps.back()->getComponent<EndMark>() != nullptr, true);
  expectNear(pos(steps.back()), Vec3(0.f, 0.5f, 2.3f));
  EXPECT_FALSE(draw->lastCreateObject);
}

struct SampleCase {
  Vec3 move;      // finger movement after the stroke began
  int newSteps;   // steps added by it
  Vec3 perStep;   // world offset of each new step
};

class StrokeDirection : public StrokeFixture, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(StrokeDirection, FingerDirectionCarriesOverToTheTrack) {
  const Vec3 start(500.f, 800.f, 0.f);
  draw->MoveInputAction(start);
  draw->MoveInputAction(start + GetParam().move);
  auto steps = liveSteps();
  ASSERT_EQ(static_cast<int>(steps.size()), 1 + GetParam().newSteps);
  for (int i = 1; i < static_cast<int>(steps.size()); ++i)
    expectNear(pos(steps[i]) - pos(steps[i - 1]), GetParam().perStep);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, StrokeDirection,
    ::testing::Values(SampleCase{{19.f, 0.f, 0.f}, 0, {}},                          // short of a sample
                      SampleCase{{20.f, 0.f, 0.f}, 1, {0.f, 0.f, 0.1f}},             // exactly one sample
                      SampleCase{{-60.f, 0.f, 0.f}, 3, {0.f, 0.f, -0.1f}},           // right to left: -z
                      SampleCase{{0.f, 45.f, 0.f}, 2, {0.f, 0.1f, 0.f}},             // straight up: a column
                      SampleCase{{30.f, 40.f, 0.f}, 2, {0.f, 0.08f, 0.06f}}));       // up and right

TEST_F(StrokeFixture, NoStrokeBeginsInTheTopBandOrOutsidePlay) {
  const float band = f.input().screenHeight() * MouseDraw::kTopBand;
  draw->StartInputAction(Vec3(500.f, band + 1.f, 0.f));
  EXPECT_TRUE(draw->stairList.empty());
  draw->MoveInputAction(Vec3(500.f, band, 0.f));  // on the edge of the band: begins
  EXPECT_EQ(draw->stairList.size(), 1u);
  draw->EndInputAction();
  f.gsm->gameState = GameState::WaitPlay;
  draw->StartInputAction(Vec3(500.f, 500.f, 0.f));
  EXPECT_EQ(liveSteps().size(), 1u);
}

TEST_F(StrokeFixture, NewStrokeClearsTheOldOneWithItsEndStep) {
  draw->MoveInputAction(Vec3(100.f, 500.f, 0.f));
  draw->MoveInputAction(Vec3(160.f, 500.f, 0.f));
  draw->EndInputAction();  // a one-step stroke would also swap; here the fourth step is swapped
  auto old = liveSteps();
  ASSERT_EQ(old.size(), 4u);
  draw->MoveInputAction(Vec3(700.f, 500.f, 0.f));
  f.frame();  // (the idle controller's End also finishes the new one-step stroke)
  EXPECT_EQ(liveSteps().size(), 1u);
  int alive = 0;
  for (size_t i = 0; i < f.scene->objectCount(); ++i) alive += f.scene->object(i)->compareTag("Stair");
  EXPECT_EQ(alive, 1);
}

TEST_F(StrokeFixture, SingleStepStrokeEndsAsTheEndStep) {
  draw->MoveInputAction(Vec3(100.f, 500.f, 0.f));
  draw->EndInputAction();
  f.frame();
  auto steps = liveSteps();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_NE(steps[0]->getComponent<EndMark>(), nullptr);
  expectNear(pos(steps[0]), pos(marker));
}

TEST_F(StrokeFixture, StrokeWhoseNewestStepVanishedRestartsAtTheMarker) {
  draw->MoveInputAction(Vec3(100.f, 500.f, 0.f));
  draw->MoveInputAction(Vec3(140.f, 500.f, 0.f));
  f.scene->destroyNow(draw->lastCreateObject.get());
  marker->transform().setPosition(Vec3(0.f, 0.f, 7.f));
  draw->MoveInputAction(Vec3(150.f, 500.f, 0.f));
  f.frame();
  auto steps = liveSteps();
  ASSERT_EQ(steps.size(), 1u);
  expectNear(pos(steps[0]), Vec3(0.f, 0.f, 7.f));
}

TEST_F(StrokeFixture, StepsOfTheDefaultLifetimeVanishAndTheNextMoveStartsAfresh) {
  draw->PrintTemplate = f.scene->addTemplate({"TimedStep", [](engine::GameObject& o) {
                                                o.setTag("Stair");
                                                o.addComponent<DrawStep>();  // 0.5 s
                                              }});
  // The finger stays down, held still: the gesture controller keeps feeding the same point.
  f.pub->mouseStatus = MouseStatus::Touching;
  f.pub->ThisMousePosition = {140.f, 500.f};
  draw->MoveInputAction(Vec3(100.f, 500.f, 0.f));
  draw->MoveInputAction(Vec3(140.f, 500.f, 0.f));
  ASSERT_EQ(liveSteps().size(), 3u);
  marker->transform().setPosition(Vec3(0.f, 0.f, 9.f));
  for (int i = 0; i < 24; ++i) f.frame();
  EXPECT_EQ(liveSteps().size(), 3u);
  for (int i = 0; i < 3; ++i) f.frame();  // 0.54 s: gone, and the held finger starts afresh
  auto steps = liveSteps();
  ASSERT_EQ(steps.size(), 1u);
  expectNear(pos(steps[0]), Vec3(0.f, 0.f, 9.f));
}

TEST_F(StrokeFixture, TouchesDriveTheStrokeThroughTheGestureController) {
  f.gsm->gameState = GameState::WaitPlay;
  f.tapTouch();  // starts the game; begins no stroke
  ASSERT_EQ(f.state(), GameState::Play);
  EXPECT_TRUE(draw->stairList.empty());
  f.input().touchDown(1, {300.f, 600.f});
  f.frame();
  EXPECT_TRUE(draw->stairList.empty());  // a tap without movement makes no step
  f.input().touchMove(1, {300.f, 610.f});
  f.frame();
  EXPECT_EQ(draw->stairList.size(), 1u);
  f.input().touchMove(1, {345.f, 610.f});
  f.frame();
  EXPECT_EQ(liveSteps().size(), 3u);
  f.input().touchUp(1, {345.f, 610.f});
  f.frames(2);
  auto steps = liveSteps();
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_NE(steps.back()->getComponent<EndMark>(), nullptr);
  EXPECT_EQ(f.audio->cuesPlayed(), 1);  // the wood cue: two steps inside its 0.2 s gate
}

}  // namespace
