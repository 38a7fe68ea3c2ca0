#pragma once
// A camera: perspective or orthographic, looking along its object's +z with +y up.
//
// Screen points are logical pixels of the input's screen (origin bottom-left, y up); their z is the
// distance from the camera along its view direction. The camera's own space has the world's
// handedness (+x right, +y up, +z forward); projectionMatrix() maps it straight to OpenGL's clip
// space (depth -1 at the near plane, +1 at the far plane), so the renderer multiplies the two.
// The object's scale plays no part.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera : public Component {
 public:
  // --- Settings ---
  bool orthographic = false;
  /// Vertical field of view in degrees (perspective).
  float fieldOfView = 60.f;
  /// Half the visible height in world units (orthographic).
  float orthographicSize = 5.f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  /// Colour the frame is cleared to (RGBA, 0..1).
  Vec4 backgroundColor{0.53f, 0.75f, 0.92f, 1.f};

  /// The first active, enabled camera on an object tagged "MainCamera", or null.
  static Camera* main(Scene& scene);

  void awake() override;
  void onDestroy() override;

  /// Width / height of the logical screen.
  float aspect() const;
  /// The logical screen size in pixels (from the scene's input).
  Vec2 screenSize() const;

  /// World -> camera space (camera at the origin looking along +z).
  Mat4 viewMatrix() const;
  /// Camera space -> clip space.
  Mat4 projectionMatrix() const;
  Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

  /// World point -> (x, y pixels, z distance along the view direction). A point behind a
  /// perspective camera gets a negative z (its x, y are then mirrored, as the projection gives them).
  Vec3 worldToScreen(Vec3 world) const;
  /// Screen point at distance `screen.z` along the view direction -> world point.
  Vec3 screenToWorld(Vec3 screen) const;
  /// The ray from the near plane through a screen point, pointing away from the camera.
  Ray screenPointToRay(Vec2 screen) const;
  /// World point -> viewport (0..1 across the screen, z distance).
  Vec3 worldToViewport(Vec3 world) const;
  Vec3 viewportToWorld(Vec3 viewport) const;

 private:
  // The view matrix of the last pose asked for (screen conversions run many times a frame).
  mutable Mat4 view_{1.f};
  mutable uint64_t viewVersion_ = 0;
  /// Camera-space point at viewport (u, v) and distance d.
  Vec3 viewPoint(float u, float v, float d) const;
  /// Half extents of the view at distance d (x, y).
  Vec2 halfExtent(float d) const;
};

}  // namespace engine
