// The race's guidance widgets. The hands are drawn from blocks and discs in the colours of the start
// panel's hand; the trail's dots are white with a dark rim so they read on grass and sky alike.

#include "content/race/GuidanceContent.h"

#include "content/common/HandPicture.h"
#include "content/race/RacePieces.h"
#include "content/common/Scaffold.h"
#include "core/GameStatusManager.h"
#include "core/TapStartShow.h"
#include "drawing/DrawTrail.h"
#include "drawing/Trail.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "input/FingerLeftAndRight.h"
#include "input/FingerShow.h"
#include "input/GuideTrigger.h"
#include "input/MyInput.h"
#include "input/PlayFingerShow.h"
#include "input/StartGameFingerShow.h"

namespace content {

namespace {

using engine::GameObject;
using engine::UiImage;
using engine::UiRect;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr Vec4 kPanel{0.08f, 0.09f, 0.16f, 0.85f};
constexpr Vec4 kHintGold{1.f, 0.85f, 0.3f, 1.f};
constexpr const char* kCircle = "circle";

/// Draw order of the guidance: the trail under the HUD (sort 100), the fingers and the hint above it.
constexpr int kTrailSort = 95;
constexpr int kGuideSort = 110;

/// Where the sweeping finger stands before the start, and the finger pictures' scales.
constexpr Vec2 kSweepAt{540.f, 560.f};
constexpr float kSweepHandScale = 0.8f;
constexpr float kDrawHandScale = 0.6f;
/// The fingertip stands this far above a hand's middle (before its scale); dots on the sweep's line.
constexpr float kHandTipAbove = 210.f;
constexpr int kSweepDots = 6;
constexpr float kHintHandScale = 0.45f;
/// The hint's text panel, low on the screen below the track, where the start panel was.
constexpr Vec2 kHintPanelAt{540.f, 300.f};
constexpr Vec2 kHintPanelSize{920.f, 190.f};

GameObject* box(engine::Scene& scene, const char* name, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject* o = scene.createObject(name, parent);
  auto* r = o->addComponent<UiRect>(Vec2(0.5f), size);
  r->setAnchoredPosition(position);
  return o;
}

UiImage* image(GameObject* o, Vec4 color, const char* sprite = "") {
  auto* img = o->addComponent<UiImage>(color);
  img->sprite = sprite;
  img->raycastTarget = false;
  return img;
}

/// A rounded bar: a middle block with a half disc at each end (no overlaps, so see-through bars
/// stay even).
void roundedBar(engine::Scene& scene, GameObject* o, Vec2 size, Vec4 color) {
  const float d = size.y;
  o->getComponent<UiRect>()->setSize({size.x - d, d});
  image(o, color);
  for (float side : {0.f, 1.f}) {
    GameObject* cap = scene.createObject(side > 0.5f ? "CapR" : "CapL", o);
    auto* r = cap->addComponent<UiRect>(Vec2(side, 0.5f), Vec2(d, d));
    r->setAnchoredPosition({0.f, 0.f});
    UiImage* img = image(cap, color, kCircle);
    img->type = engine::ImageType::Filled;
    img->fillMethod = engine::FillMethod::Radial360;
    img->fillOrigin = engine::FillOrigin::Top;
    img->fillClockwise = side > 0.5f;
    img->setFillAmount(0.5f);
  }
}

GameObject* topCanvas(engine::Scene& scene, const char* name, int sort) {
  GameObject* c = scene.createObject(name);
  c->addComponent<engine::Canvas>()->sortOrder = sort;
  return c;
}

/// Renews the guide zone each time the level waits for its first tap, so every run of levels 1 and
/// 2 (a retry, or the next level after a win) gets its tutorial pause once.
class GuideZoneKeeper : public engine::Component {
 public:
  void update() override {
    const bool waiting = GameStatusManager::singleton && GameStatusManager::singleton->gameState == GameState::WaitPlay;
    if (waiting && !wasWaiting_) renew();
    wasWaiting_ = waiting;
  }

 private:
  void renew() {
    if (GameObject* old = zone_.get()) scene().destroy(old);
    GameObject* z = scene().createObject(kGuideZoneName);
    z->transform().setPosition(Vec3(0.f, 1.f, kGuideZoneZ));
    auto* volume = z->addComponent<engine::BoxCollider>(Vec3(2.f * kTrackHalfWidth, 2.f, kGuideZoneDepth));
    volume->setIsTrigger(true);
    z->addComponent<GuideTrigger>();
    zone_ = z;
  }
  bool wasWaiting_ = false;
  engine::Handle<GameObject> zone_;
};

void buildStartSweep(engine::Scene& scene, Scaffold& spine, GameObject* canvas) {
  GameObject* sweep = scene.createObject("StartSweep", canvas);
  sweep->transform().setPosition(Vec3(kSweepAt, 0.f));
  sweep->addComponent<FingerLeftAndRight>();
  GameObject* finger = pointingHand(scene, FingerLeftAndRight::kFingerChild, sweep, kSweepHandScale);
  finger->addComponent<StartGameFingerShow>();
  // The sweeping finger takes the tapping hand's place on the start screen.
  if (!spine.tapStart) return;
  if (GameObject* tapHand = spine.tapStart->playImage.get()) tapHand->setActive(false);
  spine.tapStart->playImage = finger;
  // The line it draws, as trail dots on the start panel (shown and hidden with it) under the fingertip.
  GameObject* panel = &spine.tapStart->gameObject();
  const Vec2 panelAt(panel->transform().position());
  const float tipY = kSweepAt.y + kHandTipAbove * kSweepHandScale;
  const float reach = FingerLeftAndRight::kReach * scene.input().screenWidth();
  for (int i = 0; i < kSweepDots; ++i) {
    const float x = kSweepAt.x - reach + 2.f * reach * static_cast<float>(i) / static_cast<float>(kSweepDots - 1);
    GameObject* dot = box(scene, "SweepDot", panel, Vec2(x, tipY) - panelAt, {34.f, 34.f});
    image(dot, {0.1f, 0.12f, 0.22f, 0.35f}, "dot");
    image(box(scene, "Core", dot, {0.f, 0.f}, {24.f, 24.f}), {1.f, 1.f, 1.f, 0.8f}, "dot");
  }
}

void buildHint(engine::Scene& scene, GameObject* canvas, const char* hintText) {
  // The text panel first, so the pulsing finger draws over it when they meet.
  GameObject* panel = scene.createObject("HintPanel", canvas);
  panel->addComponent<UiRect>(Vec2(0.5f), kHintPanelSize);
  panel->transform().setPosition(Vec3(kHintPanelAt, 0.f));
  panel->addComponent<engine::CanvasGroup>();
  GameObject* backdrop = box(scene, "Backdrop", panel, {0.f, 0.f}, kHintPanelSize);
  roundedBar(scene, backdrop, kHintPanelSize, kPanel);
  GameObject* label = box(scene, "HintText", panel, {0.f, 0.f}, {kHintPanelSize.x - 60.f, kHintPanelSize.y});
  auto* text = label->addComponent<engine::UiText>(hintText, 70.f);
  text->color = kHintGold;

  GameObject* hint = scene.createObject("FingerHint", canvas);
  hint->addComponent<UiRect>(Vec2(0.5f), Vec2(150.f, 150.f));
  // A soft halo that pulses with the finger and is the hint's control: tapping it resumes the race.
  UiImage* halo = image(hint, {1.f, 1.f, 1.f, 0.35f}, kCircle);
  halo->raycastTarget = true;
  auto* button = hint->addComponent<engine::UiButton>(kGuideContinueAction);
  button->pressedColor = Vec4(1.f, 1.f, 1.f, 0.6f);
  GameObject* hand = pointingHand(scene, "Finger", hint, kHintHandScale);
  // The fingertip on the halo's middle.
  hand->getComponent<UiRect>()->setAnchoredPosition({0.f, -kHandTipAbove * kHintHandScale});
  auto* show = hint->addComponent<FingerShow>();
  show->showText = text;
  scene.setAction(kGuideContinueAction, [] {
    if (FingerShow::singleton) FingerShow::singleton->HaveActionAndPlay();
  });
}

}  // namespace

const engine::Template* trailDotTemplate(engine::Scene& scene) {
  if (const engine::Template* t = scene.findTemplate("TrailDot")) return t;
  return scene.addTemplate({"TrailDot", [](GameObject& dot) {
                              dot.addComponent<UiRect>(Vec2(0.5f), Vec2(48.f, 48.f));
                              image(&dot, {0.1f, 0.12f, 0.22f, 0.6f}, "dot");
                              dot.addComponent<engine::CanvasGroup>();
                              GameObject* core = dot.scene().createObject("Core", &dot);
                              core->addComponent<UiRect>(Vec2(0.5f), Vec2(36.f, 36.f));
                              image(core, {1.f, 1.f, 1.f, 1.f}, "dot");
                              dot.addComponent<Trail>();
                            }});
}

void addRaceGuidance(engine::Scene& scene, Scaffold& spine, const GuidanceOptions& options) {
  scene.beginBuild();
  GameObject* trailCanvas = topCanvas(scene, "TrailCanvas", kTrailSort);
  auto* trail = trailCanvas->addComponent<DrawTrail>();
  trail->PrintTemplateUiTail = trailDotTemplate(scene);

  GameObject* guide = topCanvas(scene, "GuideCanvas", kGuideSort);
  buildStartSweep(scene, spine, guide);
  buildHint(scene, guide, options.hint);
  GameObject* drawHand = pointingHand(scene, "PlayFinger", guide, kDrawHandScale);
  drawHand->addComponent<PlayFingerShow>();

  if (options.tutorial) scene.createObject("GuideZoneKeeper")->addComponent<GuideZoneKeeper>();
  if (options.directInput) scene.createObject("MyInput")->addComponent<MyInput>();
  scene.endBuild();
}

}  // namespace content
