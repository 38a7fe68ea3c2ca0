/*
 * Supplies the points and bounding boxes of fixed lines and of trails that follow an object. Boxes
 * grow by half the larger width, so the ribbon's thickness fits inside.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

std::vector<Vec3> LineRenderer::worldPoints() const {
  if (useWorldSpace) return points;
  std::vector<Vec3> out;
  out.reserve(points.size());
  const Transform& t = transform();
  for (const Vec3& p : points) out.push_back(t.transformPoint(p));
  return out;
}

Bounds LineRenderer::bounds() const {
  std::vector<Vec3> w = worldPoints();
  if (w.empty()) return Renderer::bounds();
  Bounds b{w.front(), Vec3(0.f)};
  for (const Vec3& p : w) b.encapsulate(p);
  b.extents += Vec3(std::max(startWidth, endWidth) * 0.5f);
  return b;
}

void TrailRenderer::onEnable() {
  Renderer::onEnable();
  // Starts afresh, so no ribbon stretches from where the object was last disabled.
  points_.clear();
}

void TrailRenderer::record(float now) {
  // Points are oldest first, so everything before the first live one has expired. This runs even
  // when not emitting, letting the old ribbon run out.
  auto expired = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.time < time; });
  points_.erase(points_.begin(), expired);
  if (!emitting) return;
  Vec3 pos = transform().position();
  // The head follows the object; a new point is kept once it is far enough from the last kept one.
  if (points_.size() >= 2 && glm::distance(points_[points_.size() - 2].position, pos) < minVertexDistance) {
    points_.back() = {pos, now};
    return;
  }
  if (!points_.empty() && points_.back().position == pos) {
    points_.back().time = now;
    return;
  }
  points_.push_back({pos, now});
}

Bounds TrailRenderer::bounds() const {
  if (points_.empty()) return Renderer::bounds();
  Bounds b{points_.front().position, Vec3(0.f)};
  for (const Point& p : points_) b.encapsulate(p.position);
  b.extents += Vec3(std::max(startWidth, endWidth) * 0.5f);
  return b;
}

}  // namespace engine
