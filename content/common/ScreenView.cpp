/*
 * Projects world-space geometry through the main camera into screen coordinates. Both functions
 * fetch the camera on each call and treat a projected z at or below zero as behind it. The result
 * goes into the reference argument, which may have been written even when the call returns false,
 * so callers must test the return value first.
 */
#include "content/common/ScreenView.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace content {

bool screenBox(engine::Scene& scene, engine::GameObject& object, engine::Vec4& box) {
  engine::Camera* cam = engine::Camera::main(scene);
  auto* r = object.getComponent<engine::Renderer>();
  if (!cam || !r) return false;
  const engine::Bounds b = r->bounds();
  // Starts inside out, so the first projected corner replaces all four limits.
  box = engine::Vec4(1e9f, 1e9f, -1e9f, -1e9f);
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose max or min on x, y and z: i = 5 gives (max x, min y, max z).
    const engine::Vec3 corner(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                              i & 4 ? b.max().z : b.min().z);
    const engine::Vec3 s = cam->worldToScreen(corner);
    if (s.z <= 0.f) return false;
    box = engine::Vec4(std::min(box.x, s.x), std::min(box.y, s.y), std::max(box.z, s.x), std::max(box.w, s.y));
  }
  return true;
}

bool screenPoint(engine::Scene& scene, const engine::GameObject& object, engine::Vec2& at) {
  engine::Camera* cam = engine::Camera::main(scene);
  if (!cam) return false;
  const engine::Vec3 s = cam->worldToScreen(object.transform().position());
  at = engine::Vec2(s.x, s.y);
  return s.z > 0.f;
}

}  // namespace content
