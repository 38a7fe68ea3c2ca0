// Window-side logic that needs no window: the canvas fitted into the window, and the settings panel.

#include <gtest/gtest.h>

#include "app/desktop/Letterbox.h"
#include "app/desktop/SettingsPanel.h"
#include "app/desktop/WindowInput.h"
#include "engine/Store.h"

using app::Letterbox;
using app::SettingsPanel;
using engine::Vec2;

namespace {

struct FitCase {
  const char* name;
  Vec2 window;
  Vec2 barOffset;  // expected canvas origin in the window (points)
  float scale;
};

class CanvasFit : public ::testing::TestWithParam<FitCase> {};

}  // namespace

TEST_P(CanvasFit, WindowCornersOfTheCanvasMapToCanvasCorners) {
  const FitCase& c = GetParam();
  Letterbox box = Letterbox::fit(c.window, {1080.f, 1920.f});
  EXPECT_NEAR(box.x, c.barOffset.x, 1e-3f);
  EXPECT_NEAR(box.y, c.barOffset.y, 1e-3f);
  EXPECT_NEAR(box.scale, c.scale, 1e-5f);
  // The window's top-left of the canvas is the canvas's top-left (y up), its bottom-right the canvas's (1080, 0).
  Vec2 topLeft = box.toCanvas({box.x, box.y});
  Vec2 bottomRight = box.toCanvas({box.x + box.w, box.y + box.h});
  EXPECT_NEAR(topLeft.x, 0.f, 1e-2f);
  EXPECT_NEAR(topLeft.y, 1920.f, 1e-2f);
  EXPECT_NEAR(bottomRight.x, 1080.f, 1e-2f);
  EXPECT_NEAR(bottomRight.y, 0.f, 1e-2f);
  // A point on a bar lies outside the canvas and clamps to its edge.
  if (box.x > 0.f) {
    Vec2 onBar = box.toCanvas({box.x * 0.5f, c.window.y * 0.5f});
    EXPECT_FALSE(box.inside(onBar));
    EXPECT_EQ(box.clamp(onBar).x, 0.f);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasFit,
                         ::testing::Values(FitCase{"ExactPortrait", {540.f, 960.f}, {0.f, 0.f}, 0.5f},
                                           FitCase{"Landscape", {1920.f, 1080.f}, {656.25f, 0.f}, 0.5625f},
                                           FitCase{"TallPhone", {1080.f, 2400.f}, {0.f, 240.f}, 1.f},
                                           FitCase{"Degenerate", {0.f, 0.f}, {0.21875f, 0.f}, 1.f / 1920.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsPanel, TheCornerButtonOpensThePanelAndChoicesPersist) {
  engine::MemoryStore store;
  {
    SettingsPanel panel(store, "Tam blo");
    EXPECT_TRUE(panel.soundOn());
    EXPECT_EQ(panel.frameRate(), 60);
    // A press on the open game area is the game's.
    EXPECT_FALSE(panel.press({540.f, 400.f}));
    // The button sits at the top left, beside the way back to the menu.
    Vec2 button{228.f, 1920.f - 76.f};
    EXPECT_TRUE(panel.press(button));
    EXPECT_TRUE(panel.release(button));
    ASSERT_TRUE(panel.open());
    // While open, every press is the panel's; the first row is the sound switch, the third the rate.
    Vec2 soundRow{540.f, 960.f + 200.f}, rateRow{540.f, 960.f - 80.f};
    EXPECT_TRUE(panel.press(soundRow));
    panel.release(soundRow);
    EXPECT_TRUE(panel.press(rateRow));
    panel.release(rateRow);
    EXPECT_FALSE(panel.soundOn());
    EXPECT_EQ(panel.frameRate(), 30);
    // A press outside the panel closes it.
    EXPECT_TRUE(panel.press({20.f, 20.f}));
    panel.release({20.f, 20.f});
    EXPECT_FALSE(panel.open());
  }
  EXPECT_EQ(store.getInt("TambloSoundOn", 1), 0);
  EXPECT_EQ(store.getInt("TambloFrameRate", 60), 30);
  SettingsPanel again(store, "Tamblo");
  EXPECT_FALSE(again.soundOn());
  EXPECT_EQ(again.frameRate(), 30);
}

TEST(SettingsPanel, AStoredFrameRateOtherThan30ReadsAs60) {
  engine::MemoryStore store;
  store.setInt("TambloFrameRate", 7);
  EXPECT_EQ(SettingsPanel(store, "Tamblo").frameRate(), 60);
}

namespace {

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

struct WindowEvents : ::testing::Test {
  engine::MemoryStore store;
  SettingsPanel panel{store, "Tamblo"};
  engine::Input input;
  app::WindowInput window{input, panel};
  const Vec2 size{540.f, 960.f};  // half the canvas, no bars
};

}  // namespace

TEST_F(WindowEvents, AFingerIsSeenOnceAsATouchInCanvasPixels) {
  window.handle(finger(SDL_FINGERDOWN, 777, 0.5f, 0.25f), size);
  // SDL's mouse copy of the same finger.
  window.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID), size);
  input.applyFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).fingerId, 0);
  EXPECT_NEAR(input.touch(0).position.x, 540.f, 1e-3f);
  EXPECT_NEAR(input.touch(0).position.y, 1440.f, 1e-3f);  // a quarter down the window, y up
  EXPECT_FALSE(input.mouseButton(0));
  window.handle(finger(SDL_FINGERUP, 777, 0.5f, 0.3f), size);
  input.applyFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, engine::TouchPhase::Ended);
}

TEST_F(WindowEvents, TheMouseIsTheMouseAndBarsTakeNoPress) {
  window.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 500), size);
  input.applyFrame();
  EXPECT_TRUE(input.mouseButtonDown(0));
  EXPECT_EQ(input.touchCount(), 0);
  window.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 500), size);
  input.applyFrame();
  EXPECT_TRUE(input.mouseButtonUp(0));
  // A wide window: a press on the bar at the left does nothing, nor does its release.
  const Vec2 wide{1920.f, 1080.f};
  window.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 50, 500), wide);
  input.applyFrame();
  EXPECT_FALSE(input.mouseButton(0));
  window.handle(mouseButton(SDL_MOUSEBUTTONUP, 960, 500), wide);
  input.applyFrame();
  EXPECT_FALSE(input.mouseButtonUp(0));
}

TEST_F(WindowEvents, TheSettingsButtonKeepsItsPressFromTheGame) {
  bool changed = false;
  window.onSettingsChanged = [&] { changed = true; };
  // The button's centre, (228, 1844) on the canvas, in the half-size window.
  window.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 114, 38), size);
  window.handle(mouseButton(SDL_MOUSEBUTTONUP, 114, 38), size);
  input.applyFrame();
  EXPECT_FALSE(input.mouseButtonDown(0));
  EXPECT_TRUE(panel.open());
  EXPECT_TRUE(changed);
}
