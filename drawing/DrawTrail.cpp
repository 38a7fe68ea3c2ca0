/*
 * Follows the drawing finger late in each frame and drops dots at even spacing. lateUpdate reads
 * the finger, MoveDrawTrail decides whether a first dot is due, and createTailObject places it and
 * catches up. oldClickPosition is the point from which the next spacing is measured.
 */
#include "drawing/DrawTrail.h"

#include <cmath>

#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "input/MyInput.h"

DrawTrail* DrawTrail::singleTon = nullptr;

namespace {
bool finite(engine::Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

void DrawTrail::awake() { singleTon = this; }

void DrawTrail::onDestroy() {
  if (singleTon == this) singleTon = nullptr;
}

void DrawTrail::lateUpdate() {
  if (!GameStatusManager::singleton || GameStatusManager::singleton->gameState != GameState::Play) return;
  DrawingFinger finger;
  if (!DrawingFinger::Read(finger) || !finite(finger.position)) return;
  finger_ = finger.position;
  if (finger.status == MouseStatus::Touching)
    MoveDrawTrail();
  else
    oldClickPosition = finger.position;
}

void DrawTrail::MoveDrawTrail() {
  DrawingFinger finger;
  if (DrawingFinger::Read(finger) && finite(finger.position)) finger_ = finger.position;
  const engine::Vec2 d = finger_ - oldClickPosition;
  const float len = glm::length(d);
  // The negated comparisons also turn away NaN, and a spacing that is not positive places nothing,
  // which keeps the division below from a zero length.
  if (!(twoClickDistance > 0.f) || !(len >= twoClickDistance)) return;
  createTailObject(oldClickPosition + d / len * twoClickDistance);
}

void DrawTrail::createTailObject(engine::Vec2 p) {
  // With spacing 80, a finger going from x = 0 to 200 gets dots at 80 and 160; the last 40 pixels
  // wait. If the cap ends the loop, a later call continues from the last dot.
  for (int placed = 0; placed < kMaxDotsPerCall && finite(p); ++placed) {
    if (PrintTemplateUiTail)
      scene().instantiate(*PrintTemplateUiTail, engine::Vec3(p.x, p.y, 0.f), engine::kIdentity, &transform());
    oldClickPosition = p;
    // Catching up: the next dot along the direction to the finger while it is still a spacing away.
    const engine::Vec2 d = finger_ - p;
    const float len = glm::length(d);
    if (!(twoClickDistance > 0.f) || !(len >= twoClickDistance)) return;
    p += d / len * twoClickDistance;
  }
}
