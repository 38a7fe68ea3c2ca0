#pragma once
// Draws a straight slice with the mouse: the left button going down marks a point `depth` units
// along the camera ray through the pointer; its release makes a falling line from that point to the
// pointer's point at the same depth. Each line is removed after `lineLifetime` seconds.

#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

class SliceDrawer : public engine::Component {
 public:
  /// Its own camera, taken when the scene starts.
  engine::Handle<engine::Camera> camera;
  /// The lines' material. Setting.
  std::shared_ptr<engine::Material> lineMaterial;
  /// The lines' width, world units. Setting.
  float lineWdth = 0.05f;
  /// Where the slice in progress began.
  std::optional<engine::Vec3> lineStartPoint;
  /// Distance of the slice from the camera along the ray, world units.
  float depth = 5.f;
  /// A line's life, seconds: the lines fall away and do not pile up.
  float lineLifetime = 5.f;

  void start() override;
  void update() override;

 private:
  std::optional<engine::Vec3> pointerPoint() const;
};
