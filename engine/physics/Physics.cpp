/*
 * Answers ray, sweep and overlap queries against a scene's Bullet world and passes layer and
 * gravity settings on to PhysicsWorld. A query first rejects unusable input, then calls flush on
 * the world before it reads it, and then runs Bullet with a callback that gathers colliders.
 * Filtering happens twice: objectAllowed drops whole objects before the costly narrow test, and
 * layerAllowed checks the collider of each result, because one body can carry volumes on different
 * layers. Hits come back as fractions of the query's length and are scaled to distances here.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Scene.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

using namespace physics_detail;

namespace {

// The & 31 keeps the shift within the width of the mask, as a shift by 32 or more is undefined.
// With mask 5 (bits 0 and 2), layer 2 passes and layer 1 does not.
bool layerAllowed(uint32_t mask, const Collider& c) { return (mask >> (layerOf(c) & 31)) & 1u; }

// Object-level filter shared by the queries; per-collider layers are checked on each result.
bool objectAllowed(const btBroadphaseProxy* proxy, uint32_t mask, bool triggers) {
  const PhysicsTag* t = tagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  // An object without a tag cannot be traced to a collider, so queries pass through it.
  if (!t) return false;
  if (t->trigger && !triggers) return false;
  if (t->collider) return layerAllowed(mask, *t->collider);
  // A body: only when one of its volumes is on an allowed layer (the same test every result passes,
  // made before the narrow phase; most queries start inside the caster's own body).
  const btCollisionShape* s = static_cast<const btCollisionObject*>(proxy->m_clientObject)->getCollisionShape();
  if (!s) return false;
  if (!s->isCompound()) {
    const auto* c = static_cast<const Collider*>(s->getUserPointer());
    return c && layerAllowed(mask, *c);
  }
  // One child on an allowed layer lets the whole body through; hits on its other children are
  // dropped later, in addSingleResult.
  const auto* compound = static_cast<const btCompoundShape*>(s);
  for (int i = 0; i < compound->getNumChildShapes(); ++i)
    if (const auto* c = static_cast<const Collider*>(compound->getChildShape(i)->getUserPointer()); c && layerAllowed(mask, *c))
      return true;
  return false;
}

// The direction is normalised later, which a zero vector would turn into NaN. An infinite distance
// would do the same to the end point wherever the direction has a zero component.
bool usableRay(const Ray& ray, float maxDistance) {
  return bt::finite(ray.origin) && bt::finite(ray.direction) && glm::length(ray.direction) > 1e-12f &&
         maxDistance > 0.f && std::isfinite(maxDistance);
}

void fill(RaycastHit& hit, Collider* c, Vec3 point, Vec3 normal, float distance) {
  hit.point = point;
  hit.normal = normalizedOrZero(normal);
  hit.distance = distance;
  hit.collider = c;
  hit.gameObject = &c->gameObject();
  hit.rigidbody = c->attachedRigidbody();
}

// Collects ray hits in one of two ways: best keeps the nearest, shrinking the ray at each hit,
// while hits gathers all of them with the ray at full length.
struct RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(uint32_t mask, bool triggers, bool all) : mask(mask), triggers(triggers), all(all) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return objectAllowed(proxy, mask, triggers); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // For a compound shape Bullet reports the child index in m_triangleIndex; colliderOf ignores
    // the value for other shapes and falls back to child 0 when it is -1.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = colliderOf(r.m_collisionObject, child);
    // Returning the fraction unchanged keeps the ray at its length, so a volume on a masked layer
    // does not hide what lies behind it.
    if (!c || !layerAllowed(mask, *c)) return m_closestHitFraction;
    const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (all) {
      hits.push_back({r.m_hitFraction, c, n});
      // m_closestHitFraction must stay as it is here, or colliders beyond this one would no longer
      // be reported.
      return m_closestHitFraction;
    }
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    best = {r.m_hitFraction, c, n};
    return r.m_hitFraction;
  }
  struct Hit {
    btScalar fraction = 1;
    Collider* collider = nullptr;
    btVector3 normal{0, 1, 0};
  };
  uint32_t mask;
  bool triggers, all;
  Hit best;
  std::vector<Hit> hits;
};

// Keeps the nearest hit of a swept shape, as RayCallback does for a ray. The hit point is used as
// a world position just as Bullet gives it; only the normal may need turning into world space.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  SweepCallback(uint32_t mask, bool triggers) : mask(mask), triggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return objectAllowed(proxy, mask, triggers); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = colliderOf(r.m_hitCollisionObject, child);
    if (!c || !layerAllowed(mask, *c)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    collider = c;
    point = r.m_hitPointLocal;
    normal = normalInWorld ? r.m_hitNormalLocal
                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  uint32_t mask;
  bool triggers;
  Collider* collider = nullptr;
  btVector3 point{0, 0, 0}, normal{0, 1, 0};
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject* query, uint32_t mask, bool triggers)
      : query(query), mask(mask), triggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != query && objectAllowed(proxy, mask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet also reports points where the shapes are close but still apart; a positive distance
    // means no overlap.
    if (cp.getDistance() > 0.f) return 0;
    // The query object can arrive on either side of the pair.
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == query ? w1 : w0;
    // For a compound body the wrapper holds the child shape that was touched, so no child index is
    // needed.
    auto* c = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
    if (!c || !layerAllowed(mask, *c)) return 0;
    // A pair can yield several contact points, for instance at the corners of a box face, but its
    // collider is listed once.
    if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
  const btCollisionObject* query;
  uint32_t mask;
  bool triggers;
  std::vector<Collider*> found;
};

std::vector<Collider*> overlap(Scene& scene, btCollisionShape& shape, const btTransform& pose, uint32_t mask,
                               bool triggers) {
  PhysicsWorld& w = scene.system<PhysicsWorld>();
  w.flush();
  btCollisionObject query;
  query.setCollisionShape(&shape);
  query.setWorldTransform(pose);
  OverlapCallback cb(&query, mask, triggers);
  w.bullet().contactTest(&query, cb);
  // Ordering by id makes the result independent of the order in which the broad phase visits
  // objects. sphereCast relies on this when it takes the first entry.
  std::sort(cb.found.begin(), cb.found.end(), [](const Collider* a, const Collider* b) { return a->id() < b->id(); });
  return cb.found;
}

// The nearest hit along a short ray: the volumes whose bounds meet the ray's box, each tested
// against the ray (Bullet's own ray walk of the broad phase costs several times more for the
// game's rays of a few units).
void closestRay(btCollisionWorld& world, const btVector3& from, const btVector3& to, RayCallback& cb) {
  struct Candidates : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
      found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
      return true;
    }
  };
  // Kept per thread so that its memory is reused from one ray to the next; it must be cleared
  // first, as it still holds the objects of the previous call.
  thread_local Candidates candidates;
  candidates.found.clear();
  // The box spans both ends on each axis: from (0, 0, 0) to (3, -2, 0) gives (0, -2, 0) to (3, 0,
  // 0).
  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  world.getBroadphase()->aabbTest(lo, hi, candidates);
  const btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
  // The candidates come in no useful order. That does not matter, since each hit lowers
  // m_closestHitFraction and later objects count only if they are nearer; at 0 nothing can be.
  for (btCollisionObject* o : candidates.found) {
    if (cb.m_closestHitFraction == btScalar(0)) break;
    // rayTestSingle does not apply the filter itself, so it has to be asked here.
    if (cb.needsCollision(o->getBroadphaseHandle()))
      btCollisionWorld::rayTestSingle(fromPose, toPose, o, o->getCollisionShape(), o->getWorldTransform(), cb);
  }
}

}  // namespace

namespace Physics {

bool raycast(Scene& scene, const Ray& ray, float maxDistance, RaycastHit& hit, uint32_t mask, bool triggers) {
  if (!usableRay(ray, maxDistance)) return false;
  PhysicsWorld& w = scene.system<PhysicsWorld>();
  w.flush();
  // With a unit direction, fraction times maxDistance is a world distance whatever the length of
  // ray.direction: fraction 0.25 of 40 is a hit at 10.
  const Vec3 dir = glm::normalize(ray.direction);
  const btVector3 from = bt::toBt(ray.origin), to = bt::toBt(ray.origin + dir * maxDistance);
  RayCallback cb(mask, triggers, false);
  closestRay(w.bullet(), from, to, cb);
  // On a miss the caller's hit is left untouched.
  if (!cb.best.collider) return false;
  const float d = cb.best.fraction * maxDistance;
  fill(hit, cb.best.collider, ray.origin + dir * d, bt::fromBt(cb.best.normal), d);
  return true;
}

bool raycast(Scene& scene, const Ray& ray, float maxDistance, uint32_t mask, bool triggers) {
  RaycastHit hit;
  return raycast(scene, ray, maxDistance, hit, mask, triggers);
}

std::vector<RaycastHit> raycastAll(Scene& scene, const Ray& ray, float maxDistance, uint32_t mask, bool triggers) {
  std::vector<RaycastHit> out;
  if (!usableRay(ray, maxDistance)) return out;
  PhysicsWorld& w = scene.system<PhysicsWorld>();
  w.flush();
  const Vec3 dir = glm::normalize(ray.direction);
  RayCallback cb(mask, triggers, true);
  w.bullet().rayTest(bt::toBt(ray.origin), bt::toBt(ray.origin + dir * maxDistance), cb);
  // Sorting must come before the duplicate check below, so that the entry kept for each collider
  // is its nearest. Hits A 0.2, B 0.5, A 0.6 give A, B.
  std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
  for (const auto& h : cb.hits) {
    bool seen = false;
    for (const RaycastHit& o : out) seen = seen || o.collider == h.collider;
    if (seen) continue;
    RaycastHit hit;
    const float d = h.fraction * maxDistance;
    fill(hit, h.collider, ray.origin + dir * d, bt::fromBt(h.normal), d);
    out.push_back(hit);
  }
  return out;
}

bool sphereCast(Scene& scene, const Ray& ray, float radius, float maxDistance, RaycastHit& hit, uint32_t mask,
                bool triggers) {
  if (!usableRay(ray, maxDistance) || !(radius > 0.f) || !std::isfinite(radius)) return false;
  const Vec3 dir = glm::normalize(ray.direction);
  btSphereShape sphere(radius);
  // Bullet's sweep does not see what already overlaps the start: test that first.
  std::vector<Collider*> start =
      overlap(scene, sphere, btTransform(btQuaternion::getIdentity(), bt::toBt(ray.origin)), mask, triggers);
  if (!start.empty()) {
    // Among several overlapping colliders this is the one with the lowest id, not the closest. The
    // sphere has not moved yet, so there is no surface point to give and its centre stands in.
    fill(hit, start.front(), ray.origin, -dir, 0.f);
    return true;
  }
  // No flush is needed here, because overlap has already done it.
  PhysicsWorld& w = scene.system<PhysicsWorld>();
  const btTransform from(btQuaternion::getIdentity(), bt::toBt(ray.origin));
  const btTransform to(btQuaternion::getIdentity(), bt::toBt(ray.origin + dir * maxDistance));
  SweepCallback cb(mask, triggers);
  w.bullet().convexSweepTest(&sphere, from, to, cb);
  if (!cb.collider) return false;
  // This is how far the sphere's centre travels, not the distance to hit.point, which lies on the
  // touched surface.
  const float d = cb.m_closestHitFraction * maxDistance;
  fill(hit, cb.collider, bt::fromBt(cb.point), bt::fromBt(cb.normal), d);
  return true;
}

std::vector<Collider*> overlapBox(Scene& scene, Vec3 center, Vec3 halfExtents, Quat orientation, uint32_t mask,
                                  bool triggers) {
  if (!bt::finite(center) || !bt::finite(halfExtents) || !bt::finite(orientation)) return {};
  // Negative extents are mirrored and flat ones get a little thickness, so the box keeps a volume:
  // (-1, 0, 2) becomes (1, 0.0001, 2).
  btBoxShape box(bt::toBt(glm::max(glm::abs(halfExtents), Vec3(1e-4f))));
  return overlap(scene, box, bt::toBt(center, glm::normalize(orientation)), mask, triggers);
}

std::vector<Collider*> overlapSphere(Scene& scene, Vec3 center, float radius, uint32_t mask, bool triggers) {
  if (!bt::finite(center) || !(radius > 0.f) || !std::isfinite(radius)) return {};
  btSphereShape sphere(radius);
  return overlap(scene, sphere, btTransform(btQuaternion::getIdentity(), bt::toBt(center)), mask, triggers);
}

// Compares bounds only, so true means something may be there, while false means no allowed
// object's bounds reach the box.
bool anyBoundsInBox(Scene& scene, Vec3 lo, Vec3 hi, uint32_t mask, bool triggers) {
  if (!bt::finite(lo) || !bt::finite(hi)) return false;
  struct Callback : btBroadphaseAabbCallback {
    Callback(uint32_t mask, bool triggers) : mask(mask), triggers(triggers) {}
    bool process(const btBroadphaseProxy* proxy) override {
      // Once something is found the filter is skipped, so further calls cannot undo the answer;
      // returning false asks the broad phase to stop.
      if (!found) found = objectAllowed(proxy, mask, triggers);
      return !found;
    }
    uint32_t mask;
    bool triggers;
    bool found = false;
  };
  PhysicsWorld& w = scene.system<PhysicsWorld>();
  w.flush();
  Callback cb(mask, triggers);
  // The corners may be given in any order: (3, 0, 0) and (1, 2, 0) become (1, 0, 0) and (3, 2, 0).
  w.bullet().getBroadphase()->aabbTest(bt::toBt(glm::min(lo, hi)), bt::toBt(glm::max(lo, hi)), cb);
  return cb.found;
}

// The world stores which layers do collide, so the flag is inverted here and again in
// getIgnoreLayerCollision.
void ignoreLayerCollision(Scene& scene, int a, int b, bool ignore) {
  scene.system<PhysicsWorld>().setLayersCollide(a, b, !ignore);
}

bool getIgnoreLayerCollision(Scene& scene, int a, int b) { return !scene.system<PhysicsWorld>().layersCollide(a, b); }

void syncTransforms(Scene& scene) { scene.system<PhysicsWorld>().syncTransforms(); }

Vec3 gravity(Scene& scene) { return scene.system<PhysicsWorld>().gravity(); }
void setGravity(Scene& scene, Vec3 g) { scene.system<PhysicsWorld>().setGravity(g); }

}  // namespace Physics
}  // namespace engine
