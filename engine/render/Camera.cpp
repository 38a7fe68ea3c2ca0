/*
 * Finds the scene's main camera and converts points between world, camera, viewport and screen
 * space. Cameras join a per-scene list on waking and leave it on destruction, which lets the
 * lookup usually skip the walk over the objects. Going to the screen, a point passes through the
 * cached view matrix and is divided by the view's half extents. Coming back, the same half extents
 * rebuild a camera-space point, which the object's rotation and position carry into the world. A
 * change to the extents therefore moves both directions and the orthographic projection together.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

namespace {
constexpr float kMinFov = 0.01f;
constexpr float kMaxFov = 179.f;

// Keeps the near distance above zero and the far one beyond it, since the projection divides by
// both the near distance and their difference: 0 and 0 become 0.0001 and 0.0011.
float safeNear(float n) { return std::max(n, 1e-4f); }
float safeFar(float n, float f) { return std::max(f, n + 1e-3f); }
}  // namespace

namespace {

// The scene's cameras, so that finding the main one (every frame, by flying coins, name tags, the
// trail and the bots) does not walk every object of the scene.
class CameraList : public SceneSystem {
 public:
  using SceneSystem::SceneSystem;
  std::vector<Camera*> cameras;
};

// Applies the same tests as the object walk in main(); the two must agree, or the shortcut could
// return a camera the walk would reject.
bool mainCandidate(const Camera& cam) {
  const GameObject& obj = cam.gameObject();
  return obj.tag() == "MainCamera" && !obj.isDestroying() && obj.activeInHierarchy() && cam.isActiveAndEnabled();
}

}  // namespace

void Camera::awake() { scene().system<CameraList>().cameras.push_back(this); }

void Camera::onDestroy() {
  auto& list = scene().system<CameraList>().cameras;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* Camera::main(Scene& scene) {
  // Usually one listed camera qualifies. With several, the first in the scene's object order wins;
  // with none, the scene may still be building (a camera joins the list when it wakes): look at all.
  Camera* found = nullptr;
  int candidates = 0;
  if (CameraList* list = scene.findSystem<CameraList>())
    for (Camera* cam : list->cameras)
      if (mainCandidate(*cam)) {
        found = cam;
        ++candidates;
      }
  // The list is in waking order, so it cannot tell which of several candidates comes first among
  // the objects.
  if (candidates == 1) return found;
  for (size_t i = 0, n = scene.objectCount(); i < n; ++i) {
    GameObject* obj = scene.object(i);
    if (obj->tag() != "MainCamera" || obj->isDestroying() || !obj->activeInHierarchy()) continue;
    for (Camera* cam : obj->getComponents<Camera>())
      if (cam->isActiveAndEnabled()) return cam;
  }
  return nullptr;
}

Vec2 Camera::screenSize() const {
  Vec2 s = scene().input().screenSize();
  // At least one pixel each way, so the aspect ratio and the screen divisions never divide by
  // zero.
  return {std::max(s.x, 1.f), std::max(s.y, 1.f)};
}

float Camera::aspect() const {
  Vec2 s = screenSize();
  return s.x / s.y;
}

Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  if (t.version() != viewVersion_) {
    // Built from position and rotation alone, so view-space z stays a distance in world units
    // whatever the object's scale.
    Mat4 world = glm::translate(Mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
    view_ = glm::inverse(world);
    viewVersion_ = t.version();
  }
  return view_;
}

Mat4 Camera::projectionMatrix() const {
  float n = safeNear(nearClipPlane), f = safeFar(n, farClipPlane);
  if (orthographic) {
    // The distance passed here is ignored: an orthographic view is equally large at every depth.
    Vec2 h = halfExtent(0.f);
    return glm::orthoLH_NO(-h.x, h.x, -h.y, h.y, n, f);
  }
  float fov = std::clamp(fieldOfView, kMinFov, kMaxFov);
  return glm::perspectiveLH_NO(glm::radians(fov), aspect(), n, f);
}

Vec2 Camera::halfExtent(float d) const {
  float a = aspect();
  if (orthographic) {
    float h = std::fabs(orthographicSize);
    return {h * a, h};
  }
  float fov = std::clamp(fieldOfView, kMinFov, kMaxFov);
  // At 60 degrees and distance 10 this is 10 * tan(30°), about 5.77 units up and down.
  float h = d * std::tan(glm::radians(fov) * 0.5f);
  return {h * a, h};
}

Vec3 Camera::viewPoint(float u, float v, float d) const {
  Vec2 h = halfExtent(d);
  return {(u * 2.f - 1.f) * h.x, (v * 2.f - 1.f) * h.y, d};
}

Vec3 Camera::worldToViewport(Vec3 world) const {
  Vec3 p = Vec3(viewMatrix() * Vec4(world, 1.f));
  if (orthographic) {
    Vec2 h = halfExtent(0.f);
    float hx = std::max(h.x, 1e-6f), hy = std::max(h.y, 1e-6f);
    return {p.x / hx * 0.5f + 0.5f, p.y / hy * 0.5f + 0.5f, p.z};
  }
  // Perspective divide by the distance; a point in the camera's plane has no screen position.
  float d = std::fabs(p.z) < 1e-6f ? (p.z < 0.f ? -1e-6f : 1e-6f) : p.z;
  // Extents at distance 1 times d give those at the point. With a 60 degree view, y = 1 at z = 2
  // gives 1 / (2 * 0.577) * 0.5 + 0.5, about 0.93 up the screen.
  Vec2 h = halfExtent(1.f);
  return {p.x / (d * h.x) * 0.5f + 0.5f, p.y / (d * h.y) * 0.5f + 0.5f, p.z};
}

Vec3 Camera::viewportToWorld(Vec3 viewport) const {
  Vec3 p = viewPoint(viewport.x, viewport.y, viewport.z);
  const Transform& t = transform();
  return t.position() + t.rotation() * p;
}

Vec3 Camera::worldToScreen(Vec3 world) const {
  Vec3 v = worldToViewport(world);
  Vec2 s = screenSize();
  return {v.x * s.x, v.y * s.y, v.z};
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
  Vec2 s = screenSize();
  return viewportToWorld({screen.x / s.x, screen.y / s.y, screen.z});
}

Ray Camera::screenPointToRay(Vec2 screen) const {
  Vec2 s = screenSize();
  float u = screen.x / s.x, v = screen.y / s.y;
  float n = safeNear(nearClipPlane);
  const Transform& t = transform();
  Quat r = t.rotation();
  Ray ray;
  if (orthographic) {
    Vec3 p = viewPoint(u, v, n);
    ray.origin = t.position() + r * p;
    ray.direction = normalizedOrZero(r * kForward);
  } else {
    Vec3 p = viewPoint(u, v, n);
    ray.origin = t.position() + r * p;
    // The eye is the camera-space origin, so the near-plane point is itself the direction;
    // orthographic rays all run parallel instead.
    ray.direction = normalizedOrZero(r * p);
  }
  if (ray.direction == Vec3(0.f)) ray.direction = kForward;
  return ray;
}

}  // namespace engine
