// A reserved screen area keeps its presses from the game: the HUD control that owns it sees them,
// no reader of touches or the mouse does, for the whole press.
#include <gtest/gtest.h>

#include "engine/Input.h"

TEST(InputReservedArea, APressInsideIsHiddenForItsWholeLifeAndNamedToItsOwner) {
  engine::Input in;
  in.setReservedArea(4, {0.f, 1800.f, 150.f, 1920.f});
  in.touchDown(1, {80.f, 1850.f});  // inside
  in.touchDown(2, {500.f, 500.f});  // outside
  in.applyFrame();
  EXPECT_EQ(in.reservedPress(), 4);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).fingerId, 2);
  // The reserved finger slides out of the area and lifts: still nobody else's.
  in.touchMove(1, {600.f, 900.f});
  in.applyFrame();
  EXPECT_EQ(in.reservedPress(), -1);
  in.touchUp(1, {600.f, 900.f});
  in.applyFrame();
  EXPECT_EQ(in.touchCount(), 1);
  // The mouse: the press and its release are hidden; the next press outside is seen.
  in.mouseDown({20.f, 1900.f});
  in.applyFrame();
  EXPECT_EQ(in.reservedPress(), 4);
  EXPECT_FALSE(in.mouseButtonDown(0));
  EXPECT_FALSE(in.mouseButton(0));
  in.mouseUp({20.f, 1900.f});
  in.applyFrame();
  EXPECT_FALSE(in.mouseButtonUp(0));
  in.mouseDown({500.f, 500.f});
  in.applyFrame();
  EXPECT_TRUE(in.mouseButtonDown(0));
  // A finger already down that moves into the area stays the game's; a cleared area reserves nothing.
  in.touchMove(2, {80.f, 1850.f});
  in.applyFrame();
  EXPECT_EQ(in.touchCount(), 1);
  in.clearReservedArea(4);
  in.touchDown(3, {80.f, 1850.f});
  in.applyFrame();
  EXPECT_EQ(in.reservedPress(), -1);
  EXPECT_EQ(in.touchCount(), 2);
}
