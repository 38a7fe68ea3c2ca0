/*
 * Turns the registered widget objects into a draw list and routes mouse and touch input to buttons
 * and sliders. Drawing and hit testing share one walk over the object trees, so the object drawn
 * last is also the one that wins a hit. afterInput feeds press, drag and release, which remember
 * held pointers in presses_ from frame to frame; a drag or release without a matching record does
 * nothing.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

namespace {

/// Where a widget object lies on the screen: its own rectangle and placement.
struct Placement {
  UiBox local;
  const UiRect* rect = nullptr;
  const Transform* transform = nullptr;

  explicit Placement(const GameObject& o) : rect(o.getComponent<UiRect>()), transform(&o.transform()) {
    local = rect ? rect->localRect() : UiBox{Vec2(-50.f), Vec2(50.f)};
  }
  std::array<Vec2, 4> corners() const {
    // Order matters: drawList takes corner 0 to 1 as the width edge and 0 to 3 as the height edge.
    const Vec2 l[4] = {local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
    std::array<Vec2, 4> out;
    for (size_t i = 0; i < 4; ++i) out[i] = Vec2(transform->transformPoint(Vec3(l[i], 0.f)));
    return out;
  }
  bool contains(Vec2 screen) const {
    if (rect) return rect->containsScreenPoint(screen);
    // Solves d = x * ax + y * ay for the local point by Cramer's rule. With scale 2 and origin
    // (100, 100), screen point (180, 100) gives d = (80, 0), det = 4 and local (40, 0), inside the
    // default box.
    const Mat4& m = transform->localToWorld();
    const Vec2 ax(m[0][0], m[0][1]), ay(m[1][0], m[1][1]), o(m[3][0], m[3][1]);
    const float det = ax.x * ay.y - ay.x * ax.y;
    // A widget scaled flat has no inverse and covers no area, so it takes no hit.
    if (std::abs(det) < 1e-12f) return false;
    const Vec2 d = screen - o;
    return local.contains({(d.x * ay.y - ay.x * d.y) / det, (ax.x * d.y - d.x * ax.y) / det});
  }
};

// Accepts null, so the result of a failed dynamic_cast can be passed straight in.
bool on(const Component* c) { return c && c->isActiveAndEnabled(); }

// Images and texts opt in through raycastTarget. A button or slider counts even when not
// interactable, so it still shields what lies behind it.
bool takesHits(const GameObject& o) {
  for (const auto& up : o.components()) {
    const Component* c = up.get();
    if (!on(c)) continue;
    if (auto* i = dynamic_cast<const UiImage*>(c); i && i->raycastTarget) return true;
    if (auto* t = dynamic_cast<const UiText*>(c); t && t->raycastTarget) return true;
    if (dynamic_cast<const UiSlider*>(c) || dynamic_cast<const UiButton*>(c)) return true;
  }
  return false;
}

Vec4 withAlpha(Vec4 c, float a) { return {c.x, c.y, c.z, c.w * a}; }

}  // namespace

UiSystem::Group UiSystem::groupOf(const GameObject& obj) {
  Group g;
  for (const Transform* t = &obj.transform(); t; t = t->parent()) {
    bool stop = false;
    for (const auto& up : t->gameObject().components()) {
      const auto* cg = dynamic_cast<const CanvasGroup*>(up.get());
      if (!cg || !cg->enabled()) continue;
      // A non-finite alpha hides the widget instead of spreading through the product. Groups of
      // 0.5 on a child and 0.5 on its parent give 0.25.
      g.alpha *= std::isfinite(cg->alpha) ? std::clamp(cg->alpha, 0.f, 1.f) : 0.f;
      g.interactable = g.interactable && cg->interactable;
      g.blocksRaycasts = g.blocksRaycasts && cg->blocksRaycasts;
      stop = stop || cg->ignoreParentGroups;
    }
    // Checked after the component loop, so the other groups on the same object still count; only
    // the parents are cut off.
    if (stop) break;
  }
  return g;
}

void UiSystem::add(GameObject& obj) {
  // Each widget on an object registers it; later calls are dropped, so the object keeps its first
  // place in the order.
  for (const auto& h : objects_)
    if (h.get() == &obj) return;
  objects_.emplace_back(&obj);
}

std::vector<GameObject*> UiSystem::roots() const {
  std::vector<GameObject*> out;
  for (const auto& h : objects_) {
    GameObject* o = h.get();
    if (!o) continue;
    Transform* t = &o->transform();
    while (t->parent()) t = t->parent();
    GameObject* root = &t->gameObject();
    if (std::find(out.begin(), out.end(), root) == out.end()) out.push_back(root);
  }
  auto order = [](GameObject* r) {
    // Only a Canvas on the top object is read; a tree without one sorts as 0.
    const Canvas* c = r->getComponent<Canvas>();
    return c ? c->sortOrder : 0;
  };
  // Stability keeps registration order among equals: A, B, C with orders 1, 0, 0 become B, C, A.
  std::stable_sort(out.begin(), out.end(), [&](GameObject* a, GameObject* b) { return order(a) < order(b); });
  return out;
}

template <class F>
void UiSystem::walk(F&& visit) const {
  struct Rec {
    static void go(GameObject& o, F& f) {
      // Returning here skips the whole subtree, not just this object.
      if (!o.activeInHierarchy() || o.isDestroying()) return;
      f(o);
      for (Transform* c : o.transform().children()) go(c->gameObject(), f);
    }
  };
  for (GameObject* r : roots()) Rec::go(*r, visit);
}

std::vector<UiDrawItem> UiSystem::drawList() const {
  std::vector<UiDrawItem> items;
  walk([&](GameObject& o) {
    const Group group = groupOf(o);
    // This skips one object only. Its children are still visited, because a group below may ignore
    // its parents and be visible.
    if (group.alpha <= 0.f) return;
    std::optional<Placement> place;
    const UiButton* button = nullptr;
    // Found before the main loop because the image it tints may come earlier in the component
    // list. The last enabled button wins.
    for (const auto& up : o.components())
      if (auto* b = dynamic_cast<const UiButton*>(up.get()); on(b)) button = b;
    for (const auto& up : o.components()) {
      const Component* c = up.get();
      if (!on(c)) continue;
      const auto* image = dynamic_cast<const UiImage*>(c);
      const auto* text = dynamic_cast<const UiText*>(c);
      const auto* slider = dynamic_cast<const UiSlider*>(c);
      if (!image && !text && !slider) continue;
      if (!place) place.emplace(o);
      UiDrawItem it;
      it.object = &o;
      it.corners = place->corners();
      it.center = (it.corners[0] + it.corners[2]) * 0.5f;
      const Vec2 across = it.corners[1] - it.corners[0], upward = it.corners[3] - it.corners[0];
      it.size = {glm::length(across), glm::length(upward)};
      it.rotation = std::atan2(across.y, across.x) * 57.2957795f;
      if (image) {
        it.kind = UiDrawItem::Kind::Image;
        Vec4 col = image->color;
        // Alpha is tinted too: a button tint alpha of 0.5 under a group alpha of 0.5 leaves a
        // quarter of the image's own.
        if (button) col *= button->tint();
        it.color = withAlpha(col, group.alpha);
        it.sprite = image->sprite;
        it.filled = image->filled();
        it.fillMethod = image->fillMethod;
        it.fillOrigin = image->fillOrigin;
        it.fillClockwise = image->fillClockwise;
        // An image that is not Filled reports a full amount and a full turn, whatever amount it
        // has stored.
        it.fillAmount = image->filled() ? image->fillAmount() : 1.f;
        it.fillStartDegrees = image->fillStartDegrees();
        it.fillSweepDegrees = image->filled() ? image->fillSweepDegrees() : -360.f;
      } else if (text) {
        it.kind = UiDrawItem::Kind::Text;
        it.color = withAlpha(text->color, group.alpha);
        it.text = text->text;
        // The font follows the box's vertical scale: a 50 unit high box shown 100 pixels high
        // turns size 36 into 72. A box of zero height keeps the size unscaled.
        const float s = place->local.size().y != 0.f ? it.size.y / place->local.size().y : 1.f;
        it.fontSize = text->fontSize * s;
        it.alignment = text->alignment;
      } else {
        it.kind = UiDrawItem::Kind::Slider;
        it.color = withAlpha(slider->fillColor, group.alpha);
        it.backgroundColor = withAlpha(slider->backgroundColor, group.alpha);
        it.handleColor = withAlpha(slider->handleColor, group.alpha);
        it.showHandle = slider->showHandle;
        it.value = slider->normalizedValue();
      }
      // A slider stays even when its fill is transparent, since its background or handle may still
      // show.
      if (it.color.w > 0.f || it.kind == UiDrawItem::Kind::Slider) items.push_back(std::move(it));
    }
  });
  return items;
}

GameObject* UiSystem::hitTest(Vec2 screen) const {
  GameObject* top = nullptr;
  walk([&](GameObject& o) {
    if (!takesHits(o) || !groupOf(o).blocksRaycasts) return;
    // No early exit: later visits lie on top, so the last match must overwrite earlier ones. Alpha
    // plays no part here; only blocksRaycasts lets hits through.
    if (Placement(o).contains(screen)) top = &o;
  });
  return top;
}

Component* UiSystem::handlerAt(Vec2 screen) const {
  GameObject* hit = hitTest(screen);
  // Climbing lets a label or icon pass the press to the button it sits on. A disabled handler is
  // passed over, while a non-interactable one is returned and then ignored by press.
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    for (const auto& up : t->gameObject().components()) {
      Component* c = up.get();
      if (on(c) && (dynamic_cast<UiButton*>(c) || dynamic_cast<UiSlider*>(c))) return c;
    }
  }
  return nullptr;
}

void UiSystem::press(int pointer, Vec2 at) {
  presses_.erase(std::remove_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointer == pointer; }),
                 presses_.end());
  Component* h = handlerAt(at);
  if (auto* b = dynamic_cast<UiButton*>(h)) {
    if (!b->reacts()) return;
    b->pressed_ = true;
    presses_.push_back({pointer, h});
  } else if (auto* s = dynamic_cast<UiSlider*>(h)) {
    if (!s->interactable || !groupOf(s->gameObject()).interactable) return;
    presses_.push_back({pointer, h});
    // Moves the value to the pressed point at once, without waiting for the pointer to move.
    drag(pointer, at);
  }
}

void UiSystem::drag(int pointer, Vec2 at) {
  for (const Press& p : presses_) {
    if (p.pointer != pointer) continue;
    // A held button fails this cast and is skipped by the check below.
    auto* s = dynamic_cast<UiSlider*>(p.handler.get());
    if (!on(s)) continue;
    Placement place(s->gameObject());
    const UiBox& box = place.local;
    const Vec2 local = place.rect ? place.rect->screenToLocal(at) : at - Vec2(s->transform().position());
    const float w = box.size().x;
    // For a box from -50 to 50, local x 25 gives 0.75. Positions past the ends are clamped by the
    // setter.
    if (w > 0.f) s->setNormalizedValue((local.x - box.min.x) / w);
  }
}

void UiSystem::release(int pointer, Vec2 at, bool cancelled) {
  for (auto it = presses_.begin(); it != presses_.end(); ++it) {
    if (it->pointer != pointer) continue;
    // Copied first, because erasing the record invalidates the iterator.
    Handle<Component> h = it->handler;
    presses_.erase(it);
    auto* b = dynamic_cast<UiButton*>(h.get());
    if (!b) return;
    // Disabling a button clears pressed_, so one that was disabled while held does not click on
    // release.
    const bool wasPressed = b->pressed_;
    // With two fingers on the button it stays pressed until the last one lifts.
    b->pressed_ = std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) { return p.handler == h; });
    // The click comes last, once presses_ and pressed_ are up to date, because it runs outside
    // code.
    if (!cancelled && wasPressed && on(b) && b->reacts() && handlerAt(at) == b) b->click();
    return;
  }
}

void UiSystem::afterInput() {
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const Handle<GameObject>& h) { return !h; }),
                 objects_.end());
  const Input& in = scene().input();
  const Vec2 mouse = in.mousePosition();
  if (in.mouseButtonDown(0)) press(kMouse, mouse);
  else if (in.mouseButton(0)) drag(kMouse, mouse);
  // Tested apart from the button-down case, so a press and release within one frame still clicks.
  if (in.mouseButtonUp(0)) release(kMouse, mouse, false);
  for (const Touch& t : in.touches()) {
    switch (t.phase) {
      case TouchPhase::Began: press(t.fingerId, t.position); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: drag(t.fingerId, t.position); break;
      case TouchPhase::Ended: release(t.fingerId, t.position, false); break;
      case TouchPhase::Canceled: release(t.fingerId, t.position, true); break;
    }
  }
}

}  // namespace engine
