#pragma once
// Physics queries and the layer collision matrix of a scene.
//
// Queries see the world as of the last physics step, plus colliders added or changed since (call
// Physics::syncTransforms to also see transforms written by scripts since the step). Each takes a
// layer mask (bit n = layer n) and skips trigger volumes unless `includeTriggers`. A ray or sweep
// that starts inside a collider does not hit that collider, except the sphere sweep, which reports
// colliders overlapping its start sphere at distance 0.

#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Scene;
class Collider;
class GameObject;
class Rigidbody;

/// The layer rays skip by default.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
/// Every layer rays normally hit: all but IgnoreRaycast.
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

struct RaycastHit {
  Vec3 point{0.f};
  /// Surface normal at the hit (towards the ray's origin side).
  Vec3 normal{0.f, 1.f, 0.f};
  float distance = 0.f;
  Collider* collider = nullptr;
  /// The collider's own object.
  GameObject* gameObject = nullptr;
  /// The collider's body, or null when static.
  Rigidbody* rigidbody = nullptr;
};

namespace Physics {

/// First hit along the ray within `maxDistance`; false when nothing is hit.
bool raycast(Scene& scene, const Ray& ray, float maxDistance, RaycastHit& hit,
             uint32_t layerMask = kDefaultRaycastLayers, bool includeTriggers = false);
/// Whether anything is hit (no details).
bool raycast(Scene& scene, const Ray& ray, float maxDistance = 1e6f, uint32_t layerMask = kDefaultRaycastLayers,
             bool includeTriggers = false);
/// Every hit along the ray, nearest first (one per collider).
std::vector<RaycastHit> raycastAll(Scene& scene, const Ray& ray, float maxDistance,
                                   uint32_t layerMask = kDefaultRaycastLayers, bool includeTriggers = false);
/// First collider a sphere of `radius` meets when swept along the ray; colliders overlapping the
/// start sphere are hit at distance 0 (point: the sphere's centre, normal: against the ray).
bool sphereCast(Scene& scene, const Ray& ray, float radius, float maxDistance, RaycastHit& hit,
                uint32_t layerMask = kDefaultRaycastLayers, bool includeTriggers = false);
/// Colliders overlapping a box (half extents, world orientation), in a stable order.
std::vector<Collider*> overlapBox(Scene& scene, Vec3 center, Vec3 halfExtents, Quat orientation = kIdentity,
                                  uint32_t layerMask = kAllLayers, bool includeTriggers = false);
std::vector<Collider*> overlapSphere(Scene& scene, Vec3 center, float radius, uint32_t layerMask = kAllLayers,
                                     bool includeTriggers = false);

/// Whether the bounds the broad phase keeps for anything on the layers (a body's volumes, fattened a
/// little) touch the box from `lo` to `hi`. No narrow test: a quick "nothing here" before queries
/// that can only hit within the box (a ray or a fan of rays from inside it), whose results it never
/// changes.
bool anyBoundsInBox(Scene& scene, Vec3 lo, Vec3 hi, uint32_t layerMask = kAllLayers, bool includeTriggers = false);

/// Layer collision matrix of the scene (symmetric).
void ignoreLayerCollision(Scene& scene, int layerA, int layerB, bool ignore = true);
bool getIgnoreLayerCollision(Scene& scene, int layerA, int layerB);
/// Pushes transforms written by scripts into the world now (the next step does it anyway).
void syncTransforms(Scene& scene);
/// World gravity (0, -9.81, 0) by default.
Vec3 gravity(Scene& scene);
void setGravity(Scene& scene, Vec3 g);

}  // namespace Physics
}  // namespace engine
