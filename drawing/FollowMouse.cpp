/*
 * Moves its object after the pointer each frame, ignoring positions that are not finite.
 */
#include "drawing/FollowMouse.h"

#include <cmath>

#include "engine/Scene.h"

void FollowMouse::update() {
  const engine::Vec2 p = scene().input().mousePosition();
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  transform().setPosition(engine::Vec3(p.x, p.y - kBelowPointer, 0.f));
}
