/*
 * Translates between anchor layout, the object's transform and screen points. Sizes are worked out
 * on each call: size() asks parentRect(), which asks the nearest UiRect ancestor for its own size,
 * until a widget with equal anchors or the screen ends the chain. Positions are instead written
 * into the transform by setAnchoredPosition(), and the screen queries read them back through it.
 */
#include "engine/ui/UiRect.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

const UiRect* parentUiRect(const Transform& t) {
  for (const Transform* p = t.parent(); p; p = p->parent())
    if (const UiRect* r = p->gameObject().getComponent<UiRect>()) return r;
  return nullptr;
}

}  // namespace

void UiRect::awake() { scene().system<UiSystem>().add(gameObject()); }

UiBox UiRect::parentRect() const {
  if (const UiRect* p = parentUiRect(transform())) {
    // Only a direct parent's units are the parent rectangle's; a plain object in between keeps
    // its own placement, which content avoids.
    return p->localRect();
  }
  return {Vec2(0.f), scene().input().screenSize()};
}

Vec2 UiRect::size() const {
  // Equal anchors give no stretch, so the walk up the parents is skipped. Otherwise a parent 800
  // wide, anchors 0.25 and 0.75 and a sizeDelta of 20 give 400 + 20 = 420.
  const Vec2 parent = (anchorMin == anchorMax) ? Vec2(0.f) : parentRect().size();
  return sizeDelta + parent * (anchorMax - anchorMin);
}

void UiRect::setSize(Vec2 s) {
  const Vec2 parent = (anchorMin == anchorMax) ? Vec2(0.f) : parentRect().size();
  sizeDelta = s - parent * (anchorMax - anchorMin);
}

UiBox UiRect::localRect() const {
  const Vec2 s = size();
  return {-pivot * s, (Vec2(1.f) - pivot) * s};
}

Vec2 UiRect::anchorReference() const {
  const UiBox p = parentRect();
  // The pivot picks the point between the anchors. In a centred parent 800 wide, whose min is
  // -400, anchors 0.25 and 0.75 with pivot 0 give -400 + 200 = -200.
  const Vec2 a = anchorMin + (anchorMax - anchorMin) * pivot;
  return p.min + p.size() * a;
}

Vec2 UiRect::anchoredPosition() const { return Vec2(transform().localPosition()) - anchorReference(); }

void UiRect::setAnchoredPosition(Vec2 p) {
  const Vec2 at = anchorReference() + p;
  transform().setLocalPosition(Vec3(at, transform().localPosition().z));
}

void UiRect::stretchToParent() {
  anchorMin = Vec2(0.f);
  anchorMax = Vec2(1.f);
  pivot = Vec2(0.5f);
  sizeDelta = Vec2(0.f);
  // Comes last, because the reference point is worked out from the anchors and pivot set above.
  setAnchoredPosition(Vec2(0.f));
}

std::array<Vec2, 4> UiRect::screenCorners() const {
  const UiBox r = localRect();
  const Transform& t = transform();
  const Vec2 local[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
  std::array<Vec2, 4> out;
  for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = Vec2(t.transformPoint(Vec3(local[i], 0.f)));
  return out;
}

UiBox UiRect::screenRect() const {
  const auto c = screenCorners();
  UiBox b{c[0], c[0]};
  for (const Vec2& p : c) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

Vec2 UiRect::screenToLocal(Vec2 screen) const {
  const Mat4& m = transform().localToWorld();
  // Solve in the widget's plane (z = 0 locally): the 2x2 part of the placement, inverted.
  const Vec2 ax(m[0][0], m[0][1]), ay(m[1][0], m[1][1]), o(m[3][0], m[3][1]);
  // Cramer's rule undoes turn and scale together. At scale 2 and origin (100, 50), the screen
  // point (120, 60) has d (20, 10) and det 4, giving (10, 5).
  const float det = ax.x * ay.y - ay.x * ax.y;
  if (std::abs(det) < 1e-12f) return Vec2(1e30f);  // scaled to nothing: hits nowhere
  const Vec2 d = screen - o;
  return {(d.x * ay.y - ay.x * d.y) / det, (ax.x * d.y - d.x * ax.y) / det};
}

}  // namespace engine
