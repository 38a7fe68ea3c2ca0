/*
 * Builds a picture of an arrow button and polls the input for presses on it. The picture takes no
 * raycasts itself: while the component is enabled, the input holds a reserved square under a fixed
 * id, and update compares each reserved press with that id. Square and picture both come from
 * kCentre and kSize, so they move together.
 */
#include "content/common/BackControl.h"

#include "engine/Scene.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"

namespace content {

void BackControl::onEnable() {
  const float h = kSize * 0.5f;
  // With the centre at (90, 1850) and a half size of 60, the square runs from (30, 1790) to (150,
  // 1910).
  scene().input().setReservedArea(kAreaId, {kCentre.x - h, kCentre.y - h, kCentre.x + h, kCentre.y + h});
}

void BackControl::onDisable() { scene().input().clearReservedArea(kAreaId); }

void BackControl::update() {
  const engine::Input& in = scene().input();
  const bool pressed = in.reservedPress() == kAreaId || (escapeGoesBack && in.keyDown("Escape"));
  // Without a callback the press is dropped before the count, so backs_ counts only presses that
  // ran onBack.
  if (!pressed || !onBack) return;
  ++backs_;
  onBack();
}

BackControl* buildBackControl(engine::Scene& scene, engine::GameObject* canvas, std::function<void()> onBack) {
  using engine::UiImage;
  using engine::UiRect;
  using engine::Vec2;
  auto rect = [&](const char* name, engine::GameObject* parent, Vec2 anchor, Vec2 at, Vec2 size) {
    engine::GameObject* o = scene.createObject(name, parent);
    o->addComponent<UiRect>(anchor, size)->setAnchoredPosition(at);
    return o;
  };
  // Anchored at the screen's top-left corner, so it keeps its place on the canvas.
  engine::GameObject* o = rect("BackControl", canvas, {0.f, 1.f},
                               {BackControl::kCentre.x, BackControl::kCentre.y - 1920.f}, Vec2(BackControl::kSize));
  auto* disc = o->addComponent<UiImage>(engine::Vec4(0.08f, 0.09f, 0.16f, 0.55f));
  disc->sprite = "circle";
  disc->raycastTarget = false;
  // A chevron pointing left: two rounded bars meeting at the tip.
  for (int side = -1; side <= 1; side += 2) {
    engine::GameObject* bar = rect(side < 0 ? "ChevronUp" : "ChevronDown", o, {0.5f, 0.5f},
                                   {2.f, -13.f * static_cast<float>(side)}, {48.f, 14.f});
    // The upper bar (side -1) sits at y 13 and turns by +40, the lower one mirrors it, so their
    // left ends meet.
    bar->transform().setLocalRotation(engine::fromEuler({0.f, 0.f, -40.f * static_cast<float>(side)}));
    bar->addComponent<UiImage>(engine::Vec4(1.f))->raycastTarget = false;
  }
  auto* control = o->addComponent<BackControl>();
  control->onBack = std::move(onBack);
  return control;
}

}  // namespace content
