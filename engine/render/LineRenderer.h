#pragma once
// A polyline drawn as a flat ribbon facing the camera, its width and colour going linearly from
// the first point to the last.

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  /// Points in world space, or in the object's local space when `useWorldSpace` is false.
  std::vector<Vec3> points;
  bool useWorldSpace = true;
  /// Joins the last point back to the first.
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Vec4 startColor{1.f};
  Vec4 endColor{1.f};

  int positionCount() const { return static_cast<int>(points.size()); }
  /// Resizes the point list (new points at the origin).
  void setPositionCount(int n) { points.resize(static_cast<size_t>(n < 0 ? 0 : n), Vec3(0.f)); }
  /// Sets one point; an index outside the list is ignored.
  void setPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount()) points[static_cast<size_t>(index)] = p;
  }
  void setPositions(std::vector<Vec3> p) { points = std::move(p); }
  /// The points in world space.
  std::vector<Vec3> worldPoints() const;

  Bounds bounds() const override;
};

/// Leaves a fading ribbon behind its moving object: a point is recorded each frame the object has
/// moved at least `minVertexDistance`, and each point lives `time` seconds of game time.
class TrailRenderer : public Renderer {
 public:
  struct Point {
    Vec3 position{0.f};
    float time = 0.f;  // game time recorded
  };

  float time = 1.f;
  float startWidth = 0.3f;  // at the object
  float endWidth = 0.f;     // at the oldest point
  Vec4 startColor{1.f};
  Vec4 endColor{1.f, 1.f, 1.f, 0.f};
  float minVertexDistance = 0.1f;
  /// New points are recorded while true; old ones still fade.
  bool emitting = true;

  /// Oldest first; the newest is the object's position when last recorded.
  const std::vector<Point>& trailPoints() const { return points_; }
  void clear() { points_.clear(); }
  /// Records the object's position at game time `now` and drops expired points (the scene calls it
  /// after lateUpdate).
  void record(float now);

  Bounds bounds() const override;
  void onEnable() override;

 private:
  std::vector<Point> points_;
};

}  // namespace engine
