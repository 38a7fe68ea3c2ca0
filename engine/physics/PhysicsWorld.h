#pragma once
// The physics world of a scene: one Bullet dynamics world with gravity (0, -9.81, 0), driven by
// the frame loop. Get it with scene.system<PhysicsWorld>(); game code mostly uses the components
// (Rigidbody, colliders, joints) and the queries in Physics.h.
//
// Each physics step (after the components' fixedUpdate hooks):
//   1. components added, enabled, resized or re-parented since the last step join the world;
//   2. transforms written by scripts are pushed to Bullet (bodies teleport, static and kinematic
//      volumes move with the velocity of that move);
//   3. the world steps 0.02 s (continuous collision detection for fast bodies);
//   4. body poses are written back to their transforms;
//   5. contacts and trigger overlaps are derived from Bullet's manifolds, counting only points that
//      touch, and reported: onCollisionEnter / Stay / Exit and onTriggerEnter / Stay / Exit go to the
//      active, enabled components of both colliders' objects, and of the body's object when the
//      collider sits below its body. Events go out in a stable order.
// Which pairs meet: two solid colliders collide when at least one belongs to a dynamic body; a trigger
// reports when the other side (or the trigger itself) belongs to any body, kinematic included; and
// only when the layer matrix lets their layers meet (colliders of one body use the body object's
// layer for the matrix). Two colliders of one body never meet.
// A collider leaving the world (disabled, deactivated, destroyed) reports Exit to the other side at
// once; objects destroyed with Scene::destroy report Exit on both sides at the end of their frame,
// before they are removed. No callback reaches an object once its removal has begun.
// Callbacks may add, remove or destroy objects and run queries.
//
// Click picking (after each frame's input): a left mouse button or a touch pressed and released over
// the same collider calls onMouseClick on the components of that collider's object (and its body's
// object). The ray comes from the main camera unless a ray provider is set.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/SceneSystem.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace engine {

class Collider;
class Rigidbody;
class Joint;
class Component;

class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  /// The Bullet world, for code that needs what the wrapper does not offer. Call sync() first.
  btDiscreteDynamicsWorld& bullet() { return *world_; }

  Vec3 gravity() const { return gravity_; }
  void setGravity(Vec3 g);

  /// Layer collision matrix: whether layers a and b meet (all do by default).
  void setLayersCollide(int a, int b, bool collide);
  bool layersCollide(int a, int b) const { return (layerMask_[a & 31] >> (b & 31)) & 1u; }

  /// Brings pending additions and changes into the world (the queries call it themselves).
  void flush();
  /// Also pushes transforms written by scripts since the last step (as the next step would).
  void syncTransforms();

  /// Where click picking gets its ray for a screen point; unset = the main camera.
  using RayProvider = std::function<std::optional<Ray>(Vec2 screenPixels)>;
  void setRayProvider(RayProvider provider) { rayProvider_ = std::move(provider); }

  /// Contacts and overlaps currently reported (pairs of colliders).
  size_t activePairCount() const { return pairs_.size(); }

  // --- SceneSystem ---
  void afterInput() override;
  void physicsStep(float dt) override;
  void afterLateUpdate(float dt) override;

  // --- Used by the physics components ---
  void addCollider(Collider& c);
  void removeCollider(Collider& c, bool report = true);
  void colliderChanged(Collider& c);
  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);
  float fixedDt() const;
  void bodyChanged(Rigidbody& rb);
  void addJoint(Joint& j);
  void removeJoint(Joint& j);
  void jointChanged(Joint& j);
  uint32_t nextColliderId() { return ++colliderIds_; }

  struct Impl;

 private:
  struct Pair {
    uint64_t key;
    Collider* a;
    Collider* b;
    bool trigger;
    uint32_t firstPoint, pointCount;
  };
  enum class Event : uint8_t { Enter, Stay, Exit };

  void detachCollider(Collider& c);
  void attachCollider(Collider& c);
  void rebuildBody(Rigidbody& rb);
  void rebuildStatic(Collider& c);
  void removeOwn(Collider& c);
  void rebuildJoints();
  void removeJointsOf(Rigidbody& rb);
  void preStep();
  void applyPending();
  void stepAlone(float dt);
  void postStep();
  void leaveBullet(Rigidbody& rb);
  bool jointUses(const Rigidbody& rb) const;
  void collectPairs();
  void reportPairs();
  void deliver(Event e, const Pair& p, bool withPoints);
  void deliverSide(Event e, bool trigger, Collider& self, Collider& other, bool withPoints, uint32_t first,
                   uint32_t count, bool flip, bool removing);
  void dropPairsOf(Collider& c);
  Collider* pick(Vec2 screen);
  void click(Collider& c);
  void refreshAllProxies();

  std::unique_ptr<Impl> impl_;
  btDiscreteDynamicsWorld* world_ = nullptr;
  Vec3 gravity_{0.f, -9.81f, 0.f};
  uint32_t layerMask_[32];
  std::vector<Rigidbody*> bodies_;        // in the order they joined (null = left, compacted later)
  std::vector<Collider*> statics_;        // colliders with their own world object
  std::vector<Collider*> pendingColliders_;
  std::vector<Rigidbody*> pendingBodies_;
  std::vector<Joint*> joints_;
  bool jointsDirty_ = false;
  bool dirty_ = false;
  bool bodiesHoles_ = false, staticsHoles_ = false;
  uint32_t colliderIds_ = 0;

  std::vector<Pair> pairs_, current_;
  struct PendingEvent { Event e; Pair p; };
  std::vector<PendingEvent> events_;
  std::vector<ContactPoint> points_;
  Collision scratch_;
  bool delivering_ = false;

  RayProvider rayProvider_;
  Handle<Collider> mousePress_;
  std::unordered_map<int, Handle<Collider>> touchPress_;
};

}  // namespace engine
