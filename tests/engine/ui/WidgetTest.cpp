/*
 * Checks where interface rectangles land on the screen, which widget takes a press, how buttons
 * and sliders react, and what the draw list contains. Each scene-based test builds its own
 * UiFixture, places widgets by anchor, size and offset, and then queries the UiSystem or feeds
 * input through the scene. Expected positions are in pixels on a 1080 by 1920 screen with y
 * upwards, so the centre is (540, 960). Input takes effect in a tick, which is why press and
 * release are ticked separately.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

struct UiFixture {
  MemoryServices services;
  Scene scene{services.services};
  UiSystem& ui = scene.system<UiSystem>();

  /// A widget with a fixed-size rectangle anchored at one point of its parent (or the screen).
  GameObject* widget(const char* name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 pos, Vec2 pivot = Vec2(0.5f)) {
    GameObject* o = scene.createObject(name, parent);
    auto* r = o->addComponent<UiRect>(anchor, size, pivot);
    // Offsets the pivot from the anchor point, in the parent's units.
    r->setAnchoredPosition(pos);
    return o;
  }
  GameObject* image(const char* name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 pos) {
    GameObject* o = widget(name, parent, anchor, size, pos);
    // The image is what makes the rectangle take hits; a bare widget() has nothing to press.
    o->addComponent<UiImage>();
    return o;
  }
  void click(Vec2 down, Vec2 up) {
    scene.input().mouseDown(down);
    // The tick between press and release lets the UI see the button held. Different points for the
    // two imitate a drag.
    scene.tick(1.f / 60.f);
    scene.input().mouseUp(up);
    scene.tick(1.f / 60.f);
  }
};

void expectBox(const UiBox& b, Vec2 min, Vec2 max, const char* what) {
  EXPECT_NEAR(b.min.x, min.x, 1e-3f) << what;
  EXPECT_NEAR(b.min.y, min.y, 1e-3f) << what;
  EXPECT_NEAR(b.max.x, max.x, 1e-3f) << what;
  EXPECT_NEAR(b.max.y, max.y, 1e-3f) << what;
}

}  // namespace

TEST(WidgetLayout, AnchorsPivotsAndScalePlaceRectanglesOnTheScreen) {
  UiFixture f;
  // Top-right corner, pivot at its own top-right, 10 px in from both edges.
  GameObject* corner = f.widget("corner", nullptr, {1.f, 1.f}, {200.f, 100.f}, {-10.f, -10.f}, {1.f, 1.f});
  expectBox(corner->getComponent<UiRect>()->screenRect(), {870.f, 1810.f}, {1070.f, 1910.f}, "corner");
  EXPECT_NEAR(corner->getComponent<UiRect>()->anchoredPosition().x, -10.f, 1e-4f);

  // A panel at the screen's centre scaled by 2: its child 50 units right lands 100 px right.
  GameObject* panel = f.widget("panel", nullptr, {0.5f, 0.5f}, {400.f, 400.f}, {0.f, 0.f});
  panel->transform().setLocalScale({2.f, 2.f, 1.f});
  // The offset of 50 doubles to 100, so the centre lands at x = 640, and the size of 20 becomes 40
  // pixels: 620 to 660.
  GameObject* child = f.widget("child", panel, {0.5f, 0.5f}, {20.f, 20.f}, {50.f, 0.f});
  expectBox(child->getComponent<UiRect>()->screenRect(), {620.f, 940.f}, {660.f, 980.f}, "scaled child");

  // A stretched bar along the bottom of the panel, 30 units tall.
  GameObject* bar = f.scene.createObject("bar", panel);
  auto* r = bar->addComponent<UiRect>();
  r->anchorMin = {0.f, 0.f};
  r->anchorMax = {1.f, 0.f};
  r->pivot = {0.5f, 0.f};
  // Where the anchors differ, sizeDelta is added to the parent's extent: 400 + 0 wide. Where they
  // coincide it is the whole size: 30 tall.
  r->sizeDelta = {0.f, 30.f};
  r->setAnchoredPosition({0.f, 0.f});
  // The width is in the panel's own units, before its scale of 2. On the screen the bar is 800
  // wide and 60 tall, starting at the panel's bottom edge, 960 - 400 = 560.
  EXPECT_FLOAT_EQ(r->width(), 400.f);
  expectBox(r->screenRect(), {140.f, 560.f}, {940.f, 620.f}, "stretched bar");

  // Turned a quarter: a wide rectangle becomes tall on the screen.
  GameObject* turned = f.widget("turned", nullptr, {0.f, 0.f}, {100.f, 20.f}, {300.f, 300.f});
  turned->transform().setLocalEulerAngles({0.f, 0.f, 90.f});
  expectBox(turned->getComponent<UiRect>()->screenRect(), {290.f, 250.f}, {310.f, 350.f}, "turned");
  // The point is tested against the turned shape: 45 pixels up lies within its long half of 50,
  // while 45 pixels to the right is far beyond its short half of 10.
  EXPECT_TRUE(turned->getComponent<UiRect>()->containsScreenPoint({300.f, 345.f}));
  EXPECT_FALSE(turned->getComponent<UiRect>()->containsScreenPoint({345.f, 300.f}));
}

TEST(WidgetHits, TopmostWidgetTakesThePressUnlessItsGroupLetsItThrough) {
  UiFixture f;
  GameObject* back = f.image("back", nullptr, {0.5f, 0.5f}, {400.f, 400.f}, {0.f, 0.f});
  GameObject* front = f.image("front", nullptr, {0.5f, 0.5f}, {100.f, 100.f}, {0.f, 0.f});
  GameObject* label = f.widget("label", front, {0.5f, 0.5f}, {100.f, 100.f}, {0.f, 0.f});
  label->addComponent<UiText>("hi");  // a plain label does not take hits

  struct Case {
    Vec2 at;
    GameObject* expected;
  };
  // The first point lies in both images, the second only in the back one, which spans x = 340 to
  // 740, and the third in neither.
  for (const Case& c : {Case{{540.f, 960.f}, front}, Case{{700.f, 960.f}, back}, Case{{100.f, 100.f}, nullptr}})
    EXPECT_EQ(f.ui.hitTest(c.at), c.expected) << c.at.x;

  auto* group = front->addComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_EQ(f.ui.hitTest({540.f, 960.f}), back);
  // Restored first, so that the next check depends only on the object being inactive.
  group->blocksRaycasts = true;
  front->setActive(false);
  EXPECT_EQ(f.ui.hitTest({540.f, 960.f}), back);
}

TEST(WidgetFill, RadialFillCoversTheSweptShare) {
  struct Case {
    FillOrigin origin;
    bool clockwise;
    float amount;
    Vec2 point;
    bool covered;
  };
  const Vec2 size{100.f, 100.f};
  // Points are measured from the rectangle's centre with y upwards. For the clockwise half from
  // the bottom, (-30, 0) lies a quarter turn along and is covered. For three quarters clockwise
  // from the right, (10, 30) lies about 0.80 of a turn along and is not.
  const Case cases[] = {
      {FillOrigin::Top, true, 0.25f, {30.f, 30.f}, true},     // top, clockwise: the upper right first
      {FillOrigin::Top, true, 0.25f, {-30.f, 30.f}, false},
      {FillOrigin::Top, false, 0.25f, {-30.f, 30.f}, true},   // counter-clockwise: upper left first
      {FillOrigin::Bottom, true, 0.5f, {-30.f, 0.f}, true},   // bottom, clockwise half: the left half
      {FillOrigin::Bottom, true, 0.5f, {30.f, 10.f}, false},
      {FillOrigin::Right, true, 0.75f, {10.f, 30.f}, false},  // right, clockwise 3/4: all but the upper right
      {FillOrigin::Right, true, 0.75f, {0.f, -30.f}, true},
      {FillOrigin::Bottom, true, 0.f, {-30.f, 0.f}, false},
      {FillOrigin::Bottom, true, 1.f, {30.f, 10.f}, true},
  };
  for (const Case& c : cases) {
    // The image belongs to no object or scene; fillCovers() works from its own settings and the
    // size passed in.
    UiImage img;
    img.type = ImageType::Filled;
    img.fillOrigin = c.origin;
    img.fillClockwise = c.clockwise;
    img.setFillAmount(c.amount);
    EXPECT_EQ(img.fillCovers(c.point, size), c.covered)
        << static_cast<int>(c.origin) << " " << c.clockwise << " " << c.amount << " " << c.point.x << "," << c.point.y;
  }
  UiImage img;
  img.setFillAmount(-0.5f);
  EXPECT_EQ(img.fillAmount(), 0.f);  // a cool-down that ran past its end reads exactly 0
  // NaN fails every ordered comparison, so a clamp has to handle it explicitly to arrive at 0.
  img.setFillAmount(std::nanf(""));
  EXPECT_EQ(img.fillAmount(), 0.f);
}

namespace {
struct PressWatcher : Component {
  int seen = 0;
  // Adds 1 in each update that reports the button going down. A press held over several ticks
  // counts once, as that report lasts a single tick.
  void update() override { seen += scene().input().mouseButtonDown(0); }
};
}  // namespace

TEST(WidgetButton, ClicksOnlyWhenReleasedOverTheButtonItWasPressedOn) {
  UiFixture f;
  int restarts = 0;
  // The button refers to this action by name, so the test can count clicks through the scene.
  f.scene.setAction("restart", [&] { ++restarts; });
  GameObject* next = f.image("Next", nullptr, {0.5f, 0.5f}, {200.f, 100.f}, {0.f, 0.f});
  auto* button = next->addComponent<UiButton>("restart");
  auto* watcher = f.scene.createObject("gestures")->addComponent<PressWatcher>();

  const Vec2 on{540.f, 960.f}, off{540.f, 1200.f};
  f.scene.input().mouseDown(on);
  f.scene.tick(1.f / 60.f);
  EXPECT_TRUE(button->pressed());
  f.scene.input().mouseUp(on);
  f.scene.tick(1.f / 60.f);
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(watcher->seen, 1);  // the game still saw the press

  // A click needs both ends on the button, so neither of these two may raise the count.
  f.click(on, off);  // dragged off before release
  f.click(off, on);  // pressed elsewhere
  EXPECT_EQ(restarts, 1);

  // Touches: released over it clicks, a cancelled touch does not.
  f.scene.input().touchDown(3, on);
  f.scene.tick(1.f / 60.f);
  f.scene.input().touchUp(3, on);
  f.scene.tick(1.f / 60.f);
  EXPECT_EQ(restarts, 2);
  f.scene.input().touchDown(4, on);
  f.scene.tick(1.f / 60.f);
  f.scene.input().touchCancel(4);
  f.scene.tick(1.f / 60.f);
  EXPECT_EQ(restarts, 2);

  // Not interactable (itself or through its group), or hidden: nothing.
  button->interactable = false;
  f.click(on, on);
  // Each obstacle is removed before the next is tried, so each failed click has a single cause.
  button->interactable = true;
  auto* group = next->addComponent<CanvasGroup>();
  group->interactable = false;
  f.click(on, on);
  group->interactable = true;
  next->setActive(false);
  f.click(on, on);
  EXPECT_EQ(restarts, 2);
  next->setActive(true);
  f.click(on, on);
  EXPECT_EQ(restarts, 3);
  // One press at the start, two drags and four clicks make 7. The two touches do not count as
  // mouse presses.
  EXPECT_EQ(watcher->seen, 7);
}

TEST(WidgetButton, ACoveringImageShieldsTheButtonBelow) {
  UiFixture f;
  int clicks = 0;
  GameObject* b = f.image("button", nullptr, {0.5f, 0.5f}, {200.f, 100.f}, {0.f, 0.f});
  b->addComponent<UiButton>()->onClick = [&] { ++clicks; };
  GameObject* label = f.widget("label", b, {0.5f, 0.5f}, {200.f, 100.f}, {0.f, 0.f});
  label->addComponent<UiImage>();  // the button's own child: the press bubbles up to it
  f.click({540.f, 960.f}, {540.f, 960.f});
  EXPECT_EQ(clicks, 1);
  // It has no button of its own or above it, so the press stops here instead of reaching the
  // button underneath.
  f.image("cover", nullptr, {0.5f, 0.5f}, {1080.f, 1920.f}, {0.f, 0.f});  // a later full-screen panel
  f.click({540.f, 960.f}, {540.f, 960.f});
  EXPECT_EQ(clicks, 1);
}

TEST(WidgetDrawList, TreeOrderGroupsAndCanvasesShapeWhatIsDrawn) {
  UiFixture f;
  GameObject* hud = f.scene.createObject("hud");
  // The hud is created first but drawn last, because its sort order outranks creation order.
  hud->addComponent<Canvas>()->sortOrder = 5;
  f.image("hudImage", hud, {0.5f, 0.5f}, {10.f, 10.f}, {0.f, 0.f});
  GameObject* world = f.scene.createObject("menu");
  GameObject* panel = f.image("panel", world, {0.5f, 0.5f}, {300.f, 300.f}, {0.f, 0.f});
  panel->getComponent<UiImage>()->color = {1.f, 0.f, 0.f, 1.f};
  // The group's alpha multiplies into its own image and its descendants: the panel gets 1 x 0.5 =
  // 0.5 and the title 0.8 x 0.5 = 0.4.
  panel->addComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* text = f.widget("title", panel, {0.5f, 1.f}, {300.f, 60.f}, {0.f, -30.f});
  auto* t = text->addComponent<UiText>("Level 7", 40.f);
  t->color = {1.f, 1.f, 1.f, 0.8f};
  GameObject* slider = f.widget("progress", panel, {0.5f, 0.f}, {300.f, 20.f}, {0.f, 10.f});
  slider->addComponent<UiSlider>()->setValue(0.25f);
  GameObject* hidden = f.image("hidden", panel, {0.5f, 0.5f}, {10.f, 10.f}, {0.f, 0.f});
  hidden->setActive(false);
  GameObject* clear = f.image("clear", panel, {0.5f, 0.5f}, {10.f, 10.f}, {0.f, 0.f});
  // Fully transparent through its group, so it is left out of the list just like the inactive
  // image.
  clear->addComponent<CanvasGroup>()->alpha = 0.f;

  const auto items = f.ui.drawList();
  std::vector<std::string> names;
  for (const auto& it : items) names.push_back(it.object->name());
  EXPECT_EQ(names, (std::vector<std::string>{"panel", "title", "progress", "hudImage"}));
  EXPECT_FLOAT_EQ(items[0].color.w, 0.5f);
  EXPECT_FLOAT_EQ(items[0].color.x, 1.f);
  EXPECT_EQ(items[1].kind, UiDrawItem::Kind::Text);
  EXPECT_EQ(items[1].text, "Level 7");
  EXPECT_FLOAT_EQ(items[1].fontSize, 40.f);
  EXPECT_FLOAT_EQ(items[1].color.w, 0.4f);
  // The anchor is the panel's top edge, 150 above the centre, and the offset moves the title down
  // by 30, to 1080.
  EXPECT_NEAR(items[1].center.y, 960.f + 150.f - 30.f, 1e-3f);
  EXPECT_EQ(items[2].kind, UiDrawItem::Kind::Slider);
  EXPECT_FLOAT_EQ(items[2].value, 0.25f);
  EXPECT_NEAR(items[2].size.x, 300.f, 1e-3f);
}

TEST(WidgetSlider, ValuesClampAndOnlyInteractableSlidersFollowTheFinger) {
  UiFixture f;
  GameObject* o = f.widget("progress", nullptr, {0.5f, 0.5f}, {400.f, 40.f}, {0.f, 0.f});
  auto* s = o->addComponent<UiSlider>();
  s->setValue(1.7f);
  EXPECT_FLOAT_EQ(s->value(), 1.f);
  s->setValue(-0.5f);
  EXPECT_FLOAT_EQ(s->value(), 0.f);
  f.click({640.f, 960.f}, {640.f, 960.f});
  EXPECT_FLOAT_EQ(s->value(), 0.f);  // a progress bar is not the player's to drag
  s->interactable = true;
  f.click({640.f, 960.f}, {640.f, 960.f});
  // The slider spans x = 340 to 740, so a press at 640 gives (640 - 340) / 400 = 0.75.
  EXPECT_FLOAT_EQ(s->value(), 0.75f);
}
