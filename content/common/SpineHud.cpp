// The HUD on a portrait phone screen (1080 x 1920 logical pixels): the start prompt and its tapping
// hand sit low, where the thumb rests; the level display runs across the top; the end screen dims
// the world, names the result in the upper middle and puts one big button in thumb reach.

#include "content/common/SpineHud.h"

#include <cmath>

#include "content/common/HandPicture.h"
#include "content/common/Scaffold.h"
#include "core/EndSHowUi.h"
#include "core/GameStatusManager.h"
#include "core/LevelShow.h"
#include "core/TapStartShow.h"
#include "engine/Scene.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"

namespace content {

namespace {

using engine::GameObject;
using engine::UiImage;
using engine::UiRect;
using engine::UiText;
using engine::Vec2;
using engine::Vec4;

constexpr Vec4 kWhite{1.f, 1.f, 1.f, 1.f};

constexpr Vec4 kGreen{0.22f, 0.78f, 0.36f, 1.f};
constexpr Vec4 kGreenShade{0.12f, 0.52f, 0.24f, 1.f};
constexpr Vec4 kGold{1.f, 0.82f, 0.2f, 1.f};
constexpr Vec4 kCoral{1.f, 0.42f, 0.38f, 1.f};
constexpr Vec4 kOrange{1.f, 0.6f, 0.18f, 1.f};
constexpr Vec4 kSlate{0.45f, 0.5f, 0.62f, 1.f};
constexpr const char* kCircle = "circle";

/// An object with a rectangle anchored at `anchor` of its parent (or the screen).
GameObject* box(engine::Scene& scene, const char* name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size,
                Vec2 pivot = Vec2(0.5f)) {
  GameObject* o = scene.createObject(name, parent);
  auto* r = o->addComponent<UiRect>(anchor, size, pivot);
  r->setAnchoredPosition(position);
  return o;
}

/// A rectangle filling its parent.
GameObject* fill(engine::Scene& scene, const char* name, GameObject* parent) {
  GameObject* o = scene.createObject(name, parent);
  o->addComponent<UiRect>()->stretchToParent();
  return o;
}

UiImage* image(GameObject* o, Vec4 color, bool hits = false, const char* sprite = "") {
  auto* img = o->addComponent<UiImage>(color);
  img->sprite = sprite;
  img->raycastTarget = hits;
  return img;
}

UiText* label(GameObject* o, const char* text, float size, Vec4 color = kWhite) {
  auto* t = o->addComponent<UiText>(text, size);
  t->color = color;
  return t;
}

/// Half a disc, the outer half of a rounded end (so see-through bars do not darken where parts meet).
void cap(engine::Scene& scene, GameObject* o, const char* name, float side, float d, Vec4 color, bool hits) {
  UiImage* img = image(box(scene, name, o, {side, 0.5f}, {0.f, 0.f}, {d, d}), color, hits, kCircle);
  img->type = engine::ImageType::Filled;
  img->fillMethod = engine::FillMethod::Radial360;
  img->fillOrigin = engine::FillOrigin::Top;
  img->fillClockwise = side > 0.5f;  // from the top, through the outer side, to the bottom
  img->setFillAmount(0.5f);
}

/// A rounded bar: a middle block drawn on `o` with a half disc at each end.
void pill(engine::Scene& scene, GameObject* o, Vec2 size, Vec4 color, bool hits) {
  const float d = size.y;
  o->getComponent<UiRect>()->setSize({size.x - d, d});
  image(o, color, hits);
  cap(scene, o, "CapL", 0.f, d, color, hits);
  cap(scene, o, "CapR", 1.f, d, color, hits);
}

/// A round badge with a number in it.
GameObject* badge(engine::Scene& scene, const char* name, GameObject* parent, Vec2 position, Vec4 color) {
  GameObject* o = box(scene, name, parent, {0.5f, 0.5f}, position, {150.f, 150.f});
  image(box(scene, "Ring", o, {0.5f, 0.5f}, {0.f, 0.f}, {150.f, 150.f}), kWhite, false, kCircle);
  image(box(scene, "Disc", o, {0.5f, 0.5f}, {0.f, 0.f}, {128.f, 128.f}), color, false, kCircle);
  label(box(scene, "Number", o, {0.5f, 0.5f}, {0.f, 0.f}, {150.f, 150.f}), "1", 72.f);
  return o;
}

/// The tapping hand bobs and its ripple grows and fades, on real time so a paused clock does not
/// freeze the prompt.
class TapHandBob : public engine::Component {
 public:
  engine::Handle<GameObject> ripple;
  Vec2 rest{0.f};
  void start() override { rest = gameObject().getComponent<UiRect>()->anchoredPosition(); }
  void update() override {
    const float t = scene().clock().unscaledTime();
    const float phase = std::fmod(t, kPeriod) / kPeriod;  // 0..1
    const float press = std::pow(std::sin(phase * 3.14159265f), 2.f);
    gameObject().getComponent<UiRect>()->setAnchoredPosition(rest + Vec2(0.f, 26.f * (1.f - press)));
    if (ripple) {
      const float grow = 0.6f + 0.8f * phase;
      ripple->transform().setLocalScale({grow, grow, 1.f});
      if (auto* img = ripple->getComponent<UiImage>()) img->color.w = 0.45f * (1.f - phase);
    }
  }
  static constexpr float kPeriod = 1.1f;
};

/// The end screen's button reads RETRY after a loss and NEXT after a win.
class NextLabel : public engine::Component {
 public:
  void update() override {
    const GameStatusManager* gsm = GameStatusManager::singleton;
    if (auto* t = gameObject().getComponent<UiText>())
      t->text = gsm && gsm->gameState == GameState::Lost ? "RETRY" : "NEXT";
  }
};

/// The button's face sinks onto its shadow while a finger holds it.
class PressLook : public engine::Component {
 public:
  engine::Handle<GameObject> face;
  void update() override {
    auto* button = gameObject().getComponent<engine::UiButton>();
    if (!button || !face) return;
    auto* rect = face->getComponent<UiRect>();
    rect->setAnchoredPosition({0.f, button->pressed() ? -10.f : 0.f});
  }
};

void buildTapToStart(engine::Scene& scene, Scaffold& s) {
  GameObject* panel = box(scene, "TapToStart", s.canvas, {0.5f, 0.f}, {0.f, 250.f}, {820.f, 170.f});
  pill(scene, panel, {820.f, 170.f}, {0.08f, 0.09f, 0.16f, 0.62f}, false);
  label(box(scene, "Prompt", panel, {0.5f, 0.5f}, {0.f, 0.f}, {820.f, 170.f}), "TAP TO START", 80.f);
  s.tapStart = panel->addComponent<TapStartShow>();

  // The hand taps at a ripple just above its fingertip; the ripple lies under the hand.
  GameObject* hand = pointingHand(scene, "Hand", s.canvas, 1.f);
  auto* handRect = hand->getComponent<UiRect>();
  handRect->setAnchor({0.5f, 0.f});
  handRect->setAnchoredPosition({10.f, 615.f});  // the fingertip at (10, 795) above the bottom middle
  GameObject* ripple = box(scene, "Ripple", hand, {0.5f, 0.5f}, {kHandTipX, kHandTipY + 35.f}, {200.f, 200.f});
  ripple->transform().setSiblingIndex(0);
  image(ripple, {1.f, 1.f, 1.f, 0.45f}, false, kCircle);
  auto* bob = hand->addComponent<TapHandBob>();
  bob->ripple = ripple;
  s.tapStart->playImage = hand;
}

void buildLevelShow(engine::Scene& scene, Scaffold& s) {
  GameObject* bar = box(scene, "LevelShow", s.canvas, {0.5f, 1.f}, {0.f, -150.f}, {1000.f, 170.f}, {0.5f, 1.f});
  s.levelShow = bar->addComponent<LevelShow>();
  GameObject* now = badge(scene, "NowLevel", bar, {-400.f, 0.f}, kOrange);
  GameObject* next = badge(scene, "NextLevel", bar, {400.f, 0.f}, kSlate);
  GameObject* track = box(scene, "Progress", bar, {0.5f, 0.5f}, {0.f, 0.f}, {580.f, 44.f});
  auto* slider = track->addComponent<engine::UiSlider>();
  slider->backgroundColor = {1.f, 1.f, 1.f, 0.35f};
  slider->fillColor = kGreen;
  s.levelShow->slider = slider;
  s.levelShow->nowLevel = now;
  s.levelShow->nextLevel = next;
}

GameObject* message(engine::Scene& scene, GameObject* end, const char* name, const char* title, const char* line,
                    Vec4 color) {
  GameObject* msg = fill(scene, name, end);
  image(fill(scene, "Dim", msg), {0.04f, 0.05f, 0.1f, 0.5f});
  GameObject* banner = box(scene, "Banner", msg, {0.5f, 0.62f}, {0.f, 0.f}, {940.f, 230.f});
  pill(scene, banner, {940.f, 230.f}, {0.08f, 0.09f, 0.16f, 0.85f}, false);
  label(box(scene, "Title", banner, {0.5f, 0.5f}, {0.f, 22.f}, {940.f, 130.f}), title, 100.f, color);
  label(box(scene, "Line", banner, {0.5f, 0.5f}, {0.f, -62.f}, {900.f, 70.f}), line, 50.f);
  return msg;
}

void buildEndScreen(engine::Scene& scene, Scaffold& s) {
  GameObject* end = fill(scene, "EndScreen", s.canvas);
  message(scene, end, EndSHowUi::kWinName, "LEVEL PASSED!", "Great run - on to the next one", kGold);
  message(scene, end, EndSHowUi::kLoseName, "LEVEL FAILED", "So close! Give it another go", kCoral);

  GameObject* next = box(scene, EndSHowUi::kNextName, end, {0.5f, 0.f}, {0.f, 430.f}, {640.f, 190.f});
  // Parents draw before children, so the shadow and the face are both children of the button.
  GameObject* shadow = box(scene, "Shadow", next, {0.5f, 0.5f}, {0.f, -14.f}, {640.f, 190.f});
  pill(scene, shadow, {640.f, 190.f}, kGreenShade, false);
  GameObject* face = box(scene, "Face", next, {0.5f, 0.5f}, {0.f, 0.f}, {640.f, 190.f});
  pill(scene, face, {640.f, 190.f}, kGreen, true);
  GameObject* text = box(scene, "Label", next, {0.5f, 0.5f}, {0.f, 4.f}, {600.f, 170.f});
  label(text, "NEXT", 92.f);
  text->addComponent<NextLabel>();
  next->addComponent<engine::UiButton>(kRestartAction);
  next->addComponent<PressLook>()->face = face;
  s.endScreen = end->addComponent<EndSHowUi>();
}

}  // namespace

void buildSpineHud(engine::Scene& scene, Scaffold& s) {
  s.canvas = scene.createObject("Canvas");
  s.canvas->addComponent<engine::Canvas>()->sortOrder = 100;
  // Later trees draw on top: the level display shows over the end screen's dimming.
  buildTapToStart(scene, s);
  buildEndScreen(scene, s);
  buildLevelShow(scene, s);
}

void pressButton(GameObject& button) {
  if (auto* b = button.getComponent<engine::UiButton>(); b && b->reacts()) b->click();
}

}  // namespace content
