// The worm's steering value from one finger's horizontal drag.

#include <gtest/gtest.h>

#include "WormFixture.h"

TEST(WormSteering, OneFingerInsideTheAreaSteersOthersAreIgnored) {
  WormFixture w;
  TouchControlWorm& t = w.steering();
  engine::Input& in = w.f.input();
  // The outer 10 % band never claims control.
  in.touchDown(1, {50.f, 900.f});
  w.frame();
  EXPECT_FALSE(t.ifTouching);
  in.touchUp(1, {50.f, 900.f});
  w.frame();
  EXPECT_TRUE(t.ifInTouchArea(108.f, 192.f));
  EXPECT_FALSE(t.ifInTouchArea(107.f, 900.f));
  // A finger inside claims it.
  in.touchDown(2, {500.f, 900.f});
  w.frame();
  EXPECT_TRUE(t.ifTouching);
  EXPECT_EQ(t.contralFinger, 2);
  // Movements of 1 pixel read as 0; 1.5 pixels as 1.5, to the left negative; vertical counts nothing.
  struct Step {
    engine::Vec2 to;
    float value;
  };
  for (const Step& s : {Step{{501.f, 900.f}, 0.f}, Step{{502.5f, 900.f}, 1.5f}, Step{{501.f, 900.f}, -1.5f},
                        Step{{501.f, 1200.f}, 0.f}, Step{{531.f, 1200.f}, 30.f}}) {
    in.touchMove(2, s.to);
    w.frame();
    EXPECT_FLOAT_EQ(t.minusTwoDouchDistacne, s.value) << s.to.x;
  }
  // A second finger, even inside the area, is ignored.
  in.touchDown(3, {700.f, 900.f});
  w.frame();
  in.touchMove(3, {900.f, 900.f});
  w.frame();
  EXPECT_EQ(t.contralFinger, 2);
  EXPECT_FLOAT_EQ(t.minusTwoDouchDistacne, 0.f);  // finger 2 held still
  in.touchUp(3, {900.f, 900.f});
  w.frame();
  // The controlling finger keeps control in the band.
  in.touchMove(2, {1060.f, 1200.f});
  w.frame();
  EXPECT_TRUE(t.ifTouching);
  EXPECT_FLOAT_EQ(t.minusTwoDouchDistacne, 529.f);
  // Release: the control ends and the value is 0 again (the worm runs straight on).
  in.touchUp(2, {1060.f, 1200.f});
  w.frame();
  EXPECT_FALSE(t.ifTouching);
  EXPECT_EQ(t.contralFinger, -1);
  EXPECT_FLOAT_EQ(t.minusTwoDouchDistacne, 0.f);
}

TEST(WormSteering, AVanishedTouchEndsTheControlAndTheMouseSteersToo) {
  WormFixture w;
  TouchControlWorm& t = w.steering();
  engine::Input& in = w.f.input();
  in.touchDown(4, {500.f, 900.f});
  w.frame();
  in.touchMove(4, {560.f, 900.f});
  w.frame();
  EXPECT_FLOAT_EQ(t.minusTwoDouchDistacne, 60.f);
  in.touchCancel(4);
  w.frames(2);
  EXPECT_FALSE(t.ifTouching);
  EXPECT_FLOAT_EQ(t.minusTwoDouchDistacne, 0.f);

  in.mouseDown({500.f, 900.f});
  w.frame();
  EXPECT_TRUE(t.ifTouching);
  in.mouseMove({470.f, 900.f});
  w.frame();
  EXPECT_FLOAT_EQ(t.minusTwoDouchDistacne, -30.f);
  in.mouseUp({470.f, 900.f});
  w.frame();
  EXPECT_FALSE(t.ifTouching) << in.touchCount() << " " << in.mouseButton(0) << in.mouseButtonUp(0);
  EXPECT_FLOAT_EQ(t.minusTwoDouchDistacne, 0.f);
}
