/*
 * Runs a scene's rigid-body physics on Bullet and keeps scene transforms and Bullet objects in
 * step. Changes made by components are only queued; flush() later builds shapes, then bodies, then
 * joint constraints, since each stage relies on the one before. A step pulls script moves in,
 * simulates, writes the resulting poses back, and then compares the touching pairs with those of
 * the previous step to send Enter, Stay and Exit callbacks. Transform versions remembered on
 * bodies and colliders tell a script's move from the simulation's own writes. The pair list stays
 * sorted by key, because that comparison walks two sorted lists. Mouse and touch clicks are
 * resolved with raycasts against the same world.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "engine/Scene.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/render/Camera.h"

namespace engine {

using namespace physics_detail;

namespace {
/// A solid contact counts while a point is at most this far apart (the solver keeps resting
/// contacts within a few millimetres; Bullet keeps points up to 2 cm apart).
constexpr float kContactTouch = 0.005f;
/// A trigger overlap counts only while the volumes interpenetrate.
constexpr float kTriggerTouch = 0.f;
/// A script move of a kinematic or static volume longer than this in one step is a teleport.
constexpr float kTeleportDistance = 2.f;
/// Bounces need at least this impact speed.
constexpr float kBounceThreshold = 2.f;
constexpr float kRestSeconds = 0.5f;  // slow for this long, a body allowed to rest sleeps

float combine(float a, float b, PhysicMaterialCombine m) {
  switch (m) {
    case PhysicMaterialCombine::Average: return 0.5f * (a + b);
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
  }
  // A mode that matches no case above is treated as Average.
  return 0.5f * (a + b);
}

// Bullet calls this when it adds a contact point involving an object flagged
// CF_CUSTOM_MATERIAL_CALLBACK. For a compound the wrapper holds the child shape, so the user
// pointer leads to the one collider that was hit rather than to the whole body.
bool combineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
  auto* c0 = static_cast<Collider*>(w0->getCollisionShape()->getUserPointer());
  auto* c1 = static_cast<Collider*>(w1->getCollisionShape()->getUserPointer());
  // removeCollider() clears a shape's user pointer; such a contact keeps the values Bullet worked
  // out itself.
  if (!c0 || !c1) return false;
  const PhysicMaterial& m0 = c0->material();
  const PhysicMaterial& m1 = c1->material();
  // When the two materials ask for different modes, the one with the larger enum value wins, so
  // the order of the enumerators is a priority order. Frictions 0.6 and 0.4 give 0.5 under Average
  // and 0.24 under Multiply.
  cp.m_combinedFriction =
      combine(m0.dynamicFriction, m1.dynamicFriction, std::max(m0.frictionCombine, m1.frictionCombine));
  cp.m_combinedRestitution = combine(m0.bounciness, m1.bounciness, std::max(m0.bounceCombine, m1.bounceCombine));
  return true;
}

btTransform objectPose(const Transform& t) { return bt::toBt(t.position(), t.rotation()); }

// World pose of the collider's centre. The offset is scaled, then rotated, then added: an
// unrotated object at (1,0,0) with scale 2 and centre (0,1,0) gives (1,2,0). The scale itself
// isn't in the result, because shapes are built at their scaled size.
btTransform colliderPose(const Collider& c) {
  const Transform& t = c.transform();
  const Vec3 s = t.lossyScale();
  return bt::toBt(t.position() + t.rotation() * (c.center() * s), t.rotation());
}

// A scale of -2 counts as 2, since shapes are built from sizes.
Vec3 absScale(const Transform& t) { return glm::abs(t.lossyScale()); }

// Layout is position x, y, z, then quaternion x, y, z, w; loadPose() reads the same order.
void storePose(float out[7], const btTransform& t) {
  const btVector3& p = t.getOrigin();
  const btQuaternion q = t.getRotation();
  out[0] = p.x(), out[1] = p.y(), out[2] = p.z();
  out[3] = q.x(), out[4] = q.y(), out[5] = q.z(), out[6] = q.w();
}
btTransform loadPose(const float in[7]) {
  return btTransform(btQuaternion(in[3], in[4], in[5], in[6]), btVector3(in[0], in[1], in[2]));
}

// Looks at the ancestors too, because an object goes away together with the parent that is being
// destroyed.
bool destroyingInHierarchy(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (t->gameObject().isDestroying()) return true;
  return false;
}

// The nearest active, enabled Rigidbody on the collider's object or above it owns the collider. A
// disabled one is passed over in favour of one higher up, and null means that the collider stands
// on its own as a static volume.
Rigidbody* findOwner(Collider& c) {
  for (Transform* t = &c.transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject().components())
      if (auto* rb = componentCast<Rigidbody>(comp.get()))
        if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

// Asks the world's own rules before Bullet's on every pair it keeps.
class Dispatcher : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* c, const PhysicsWorld& w) : btCollisionDispatcher(c), world_(w) {}
  // Filter decides when a pair is formed; this check runs again for pairs that are already cached,
  // on later steps.
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return btCollisionDispatcher::needsCollision(a, b) && meets(world_, tagOf(a), tagOf(b));
  }

 private:
  const PhysicsWorld& world_;
};

// Asked when two bounds start to overlap. A refused pair doesn't enter the pair cache, so a change
// of layer or layer mask needs the proxies refreshed before it takes effect on existing overlaps.
class Filter : public btOverlapFilterCallback {
 public:
  explicit Filter(const PhysicsWorld& w) : world_(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return meets(world_, tagOf(static_cast<btCollisionObject*>(p0->m_clientObject)),
                 tagOf(static_cast<btCollisionObject*>(p1->m_clientObject)));
  }

 private:
  const PhysicsWorld& world_;
};
}  // namespace

// Member order matters: the dispatcher takes the address of config, and world points at the
// members above it. Being declared last, world is destroyed first, while they still exist.
struct PhysicsWorld::Impl {
  explicit Impl(const PhysicsWorld& w) : dispatcher(&config, w), filter(w) {}
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  Filter filter;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
};

PhysicsWorld::PhysicsWorld(Scene& scene) : SceneSystem(scene), impl_(std::make_unique<Impl>(*this)) {
  for (uint32_t& m : layerMask_) m = 0xFFFFFFFFu;
  impl_->world = std::make_unique<btDiscreteDynamicsWorld>(&impl_->dispatcher, &impl_->broadphase, &impl_->solver,
                                                          &impl_->config);
  world_ = impl_->world.get();
  world_->setGravity(bt::toBt(gravity_));
  // Bounds are refreshed for what can move (bodies, kinematic volumes, triggers), not for the static
  // volumes: those rest, and one moved by a script turns kinematic first.
  world_->setForceUpdateAllAabbs(false);
  // A body allowed to rest falls asleep once it has stayed slow for half a second (Bullet's default
  // of two seconds kept a burst's settled heaps of cubes in the solver for most of their life).
  gDeactivationTime = kRestSeconds;
  world_->getPairCache()->setOverlapFilterCallback(&impl_->filter);
  world_->getSolverInfo().m_restitutionVelocityThreshold = kBounceThreshold;
  // This callback and gDeactivationTime are Bullet globals, shared by the worlds in the process.
  // The callback fires just for objects that carry the custom material flag, which is why solid
  // volumes set it when they are built.
  gContactAddedCallback = combineMaterials;
}

PhysicsWorld::~PhysicsWorld() {
  // Components normally leave first (the scene removes every object before its systems).
  for (Joint* j : joints_)
    if (j) {
      // Constraints leave before the bodies below because they refer to them, and Bullet must let
      // go of the raw pointer before reset() frees the constraint.
      if (j->constraint_) world_->removeConstraint(j->constraint_.get());
      j->constraint_.reset();
      j->world_ = nullptr;
    }
  for (Rigidbody* rb : bodies_)
    if (rb) {
      leaveBullet(*rb);
      rb->world_ = nullptr;
    }
  // What remains is the colliders' own collision objects. Counting down keeps the index valid
  // while the array shrinks.
  for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
    world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
}

float PhysicsWorld::fixedDt() const { return Clock::kFixedDeltaTime; }

void PhysicsWorld::setGravity(Vec3 g) {
  // A gravity with NaN or infinity is ignored and the previous one stays in force.
  if (!bt::finite(g)) return;
  gravity_ = g;
  world_->setGravity(bt::toBt(g));
  // Bullet passes the new gravity on just to active bodies it holds. This loop also reaches
  // sleeping bodies and those stepped by stepAlone().
  for (Rigidbody* rb : bodies_)
    if (rb) rb->applyGravity();
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
  // Wraps the layer into 0..31, so 33 means layer 1 and the shifts below stay defined. Both rows
  // are then edited to keep the table symmetric: for 3 and 5, bit 5 of row 3 and bit 3 of row 5.
  a &= 31, b &= 31;
  if (collide) {
    layerMask_[a] |= 1u << b;
    layerMask_[b] |= 1u << a;
  } else {
    layerMask_[a] &= ~(1u << b);
    layerMask_[b] &= ~(1u << a);
  }
  // Pairs that already overlap were judged by the old masks, so the proxies are renewed to have
  // them judged again.
  refreshAllProxies();
}

void PhysicsWorld::refreshAllProxies() {
  btCollisionObjectArray& objs = world_->getCollisionObjectArray();
  for (int i = 0; i < objs.size(); ++i) world_->refreshBroadphaseProxy(objs[i]);
}

// --- Registration ------------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
  if (c.world_) return;
  c.world_ = this;
  // The id is handed out once and survives removal and re-adding; 0 means not assigned yet. Pair
  // keys and the order of colliders within a body are built on it.
  if (c.id_ == 0) c.id_ = nextColliderId();
  // Nothing is built here. flush() does that later, so several changes before a step cost one
  // build.
  c.pending_ = true;
  pendingColliders_.push_back(&c);
  dirty_ = true;
}

// Unregisters the collider. With report set, the contacts it still has end with Exit callbacks
// through dropPairsOf(); otherwise they vanish silently and just the other collider's pair count
// is corrected.
void PhysicsWorld::removeCollider(Collider& c, bool report) {
  if (c.world_ != this) return;
  if (report)
    dropPairsOf(c);
  else if (c.pairCount_ > 0) {
    for (Pair& p : pairs_)
      if (p.a == &c || p.b == &c) {
        Collider* other = p.a == &c ? p.b : p.a;
        --other->pairCount_;
        // A null first collider marks the entry for the erase below.
        p.a = nullptr;
      }
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return !p.a; }), pairs_.end());
  }
  c.pairCount_ = 0;
  detachCollider(c);
  c.world_ = nullptr;
  // Erased from the queue at once, since the collider may be destroyed before the next flush().
  pendingColliders_.erase(std::remove(pendingColliders_.begin(), pendingColliders_.end(), &c),
                                          pendingColliders_.end());
  c.pending_ = false;
  if (c.shape_) c.shape_->setUserPointer(nullptr);
}

// Takes the collider out of Bullet now and queues it for a rebuild. Its pairs are left alone, so a
// contact that still holds after the rebuild is reported as Stay rather than Exit followed by
// Enter.
void PhysicsWorld::colliderChanged(Collider& c) {
  if (c.world_ != this) return;
  detachCollider(c);
  // The flag keeps a collider from being queued twice.
  if (!c.pending_) {
    c.pending_ = true;
    pendingColliders_.push_back(&c);
  }
  dirty_ = true;
}

void PhysicsWorld::removeOwn(Collider& c) {
  if (!c.ownInWorld_) return;
  world_->removeCollisionObject(c.own_.get());
  c.ownInWorld_ = false;
  // The slot is nulled rather than erased because preStep() can get here while it iterates over
  // statics_. flush() closes the holes afterwards.
  auto it = std::find(statics_.begin(), statics_.end(), &c);
  if (it != statics_.end()) {
    *it = nullptr;
    staticsHoles_ = true;
  }
}

// Takes the collider out of the world and away from its body. The owner has to be rebuilt
// completely, because its mass, centre of mass and compound depend on the set of colliders.
void PhysicsWorld::detachCollider(Collider& c) {
  removeOwn(c);
  if (Rigidbody* rb = c.owner_) {
    rb->colliders_.erase(std::remove(rb->colliders_.begin(), rb->colliders_.end(), &c), rb->colliders_.end());
    rb->tracked_.erase(std::remove(rb->tracked_.begin(), rb->tracked_.end(), &c), rb->tracked_.end());
    // solo may point at the collider that is leaving.
    rb->tag_.solo = nullptr;
    if (rb->inBullet_) {
      removeJointsOf(*rb);
      leaveBullet(*rb);
    }
    // The old compound may still refer to the leaving collider's shape, so the body gets an empty
    // one until rebuildBody() runs.
    rb->compound_ = std::make_unique<btCompoundShape>();
    rb->body_->setCollisionShape(rb->compound_.get());
    bodyChanged(*rb);
    c.owner_ = nullptr;
  }
}

void PhysicsWorld::addBody(Rigidbody& rb) {
  if (rb.world_) return;
  // Set before bodyChanged(), which ignores a body that doesn't belong to this world.
  rb.world_ = this;
  bodies_.push_back(&rb);
  rb.applyGravity();
  bodyChanged(rb);
  // Colliders below it that belonged to an ancestor (or were static) now move with it.
  for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>())
    if (c->world_ == this && c->owner_ != &rb) colliderChanged(*c);
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
  if (rb.world_ != this) return;
  // Constraints must go while the body is still in Bullet, as they refer to it.
  removeJointsOf(rb);
  leaveBullet(rb);
  const std::vector<Collider*> cols = rb.colliders_;
  for (Collider* c : cols) {
    removeOwn(*c);
    // With the owner cleared first, colliderChanged() leaves this body alone instead of queueing
    // it for a rebuild. The next flush() gives the collider to a body higher up or makes it
    // static.
    c->owner_ = nullptr;
    colliderChanged(*c);
  }
  rb.colliders_.clear();
  rb.tracked_.clear();
  rb.tag_.solo = nullptr;
  rb.compound_ = std::make_unique<btCompoundShape>();
  rb.body_->setCollisionShape(rb.compound_.get());
  // As with statics_, the slot turns null and flush() compacts the list later; loops over bodies_
  // must skip nulls.
  auto it = std::find(bodies_.begin(), bodies_.end(), &rb);
  if (it != bodies_.end()) {
    *it = nullptr;
    bodiesHoles_ = true;
  }
  pendingBodies_.erase(std::remove(pendingBodies_.begin(), pendingBodies_.end(), &rb), pendingBodies_.end());
  rb.pending_ = false;
  rb.world_ = nullptr;
}

// Queues the body for rebuildBody(). The pending flag makes repeated calls before the next flush()
// cost nothing.
void PhysicsWorld::bodyChanged(Rigidbody& rb) {
  if (rb.world_ != this || rb.pending_) return;
  rb.pending_ = true;
  pendingBodies_.push_back(&rb);
  dirty_ = true;
}

void PhysicsWorld::addJoint(Joint& j) {
  if (j.world_) return;
  j.world_ = this;
  j.dirty_ = true;
  joints_.push_back(&j);
  jointsDirty_ = dirty_ = true;
}

// Bullet holds a plain pointer to the constraint, so it is removed from the world before it is
// freed.
void PhysicsWorld::removeJoint(Joint& j) {
  if (j.world_ != this) return;
  if (j.constraint_) world_->removeConstraint(j.constraint_.get());
  j.constraint_.reset();
  joints_.erase(std::remove(joints_.begin(), joints_.end(), &j), joints_.end());
  j.world_ = nullptr;
}

void PhysicsWorld::jointChanged(Joint& j) {
  if (j.world_ != this) return;
  j.dirty_ = true;
  jointsDirty_ = dirty_ = true;
}

// Takes down the constraints built with this body but keeps the joints registered and dirty, so
// that rebuildJoints() makes them again once the body is back.
void PhysicsWorld::removeJointsOf(Rigidbody& rb) {
  for (Joint* j : joints_) {
    // Compares with the bodies the constraint was built from, not with the joint's present
    // connection, which may have changed since.
    if (!j->constraint_ || (j->builtOwn_ != &rb && j->builtConnected_ != &rb)) continue;
    world_->removeConstraint(j->constraint_.get());
    j->constraint_.reset();
    j->dirty_ = true;
    jointsDirty_ = dirty_ = true;
  }
}

// --- Building ----------------------------------------------------------------------------------

void PhysicsWorld::flush() {
  // Repeats until a round leaves nothing queued. Attaching a collider marks its body changed,
  // which raises dirty_ again; the body is rebuilt in the same round and the joints follow in the
  // next.
  while (dirty_) {
    // Cleared before the work, so that a change raised during the round starts another one.
    dirty_ = false;
    std::vector<Collider*> cols;
    // Swapped out first: building may queue more colliders, and those go into the now empty member
    // list.
    cols.swap(pendingColliders_);
    for (Collider* c : cols) {
      if (c->world_ != this || !c->pending_) continue;
      c->pending_ = false;
      attachCollider(*c);
    }
    std::vector<Rigidbody*> rbs;
    rbs.swap(pendingBodies_);
    for (Rigidbody* rb : rbs) {
      if (rb->world_ != this || !rb->pending_) continue;
      rb->pending_ = false;
      rebuildBody(*rb);
    }
    // Joints wait until no collider or body change is outstanding. rebuildJoints() can itself
    // queue a body that was stepped alone, which sends the loop round again.
    if (jointsDirty_ && !dirty_) rebuildJoints();
  }
  if (bodiesHoles_) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), nullptr), bodies_.end());
    bodiesHoles_ = false;
  }
  if (staticsHoles_) {
    statics_.erase(std::remove(statics_.begin(), statics_.end(), nullptr), statics_.end());
    staticsHoles_ = false;
  }
}

void PhysicsWorld::attachCollider(Collider& c) {
  // Scale, version and layer are remembered as built; preStep() compares against them to notice
  // later changes.
  c.builtScale_ = absScale(c.transform());
  c.shape_ = c.makeShape(c.builtScale_);
  c.seenVersion_ = c.transform().version();
  c.seenLayer_ = c.gameObject().layer();
  if (!c.shape_) return;  // nothing to collide with (reported by the collider)
  c.shape_->setUserPointer(&c);
  if (Rigidbody* rb = findOwner(c); rb && rb->world_ == this) {
    c.owner_ = rb;
    // Kept sorted by id, so the order of the compound's children doesn't depend on the order in
    // which colliders were attached.
    auto pos = std::lower_bound(rb->colliders_.begin(), rb->colliders_.end(), &c,
                                [](const Collider* a, const Collider* b) { return a->id_ < b->id_; });
    rb->colliders_.insert(pos, &c);
    // The body stays out of Bullet until its rebuild, which flush() runs after the colliders.
    if (rb->inBullet_) {
      removeJointsOf(*rb);
      leaveBullet(*rb);
    }
    bodyChanged(*rb);
    return;
  }
  rebuildStatic(c);
}

// Builds the collision object of a collider without a body. own_ is reused across rebuilds unless
// the collider has switched between trigger and solid, which need different Bullet classes.
void PhysicsWorld::rebuildStatic(Collider& c) {
  removeOwn(c);
  btCollisionShape* shape = c.shape_.get();
  c.wrapper_.reset();
  // An off-centre shape is wrapped in a one-child compound, which leaves the object's origin at
  // the transform's origin. preStep() can then copy the transform's pose over without knowing the
  // offset. Centre (0,1,0) at scale 2 puts the child at (0,2,0).
  if (glm::length(c.center()) > 0.f) {
    auto wrap = std::make_unique<btCompoundShape>(false, 1);
    wrap->addChildShape(btTransform(btQuaternion::getIdentity(), bt::toBt(c.center() * c.builtScale_)), shape);
    wrap->setUserPointer(&c);
    c.wrapper_ = std::move(wrap);
    shape = c.wrapper_.get();
  }
  const bool trigger = c.isTrigger();
  if (trigger) {
    if (!c.own_ || btRigidBody::upcast(c.own_.get())) c.own_ = std::make_unique<btCollisionObject>();
    c.own_->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
  } else {
    if (!c.own_ || !btRigidBody::upcast(c.own_.get())) {
      // Mass 0 without a motion state: the solver doesn't move this body.
      btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, shape);
      c.own_ = std::make_unique<btRigidBody>(info);
    }
    // ownKinematic_ outlives a rebuild, so a volume once moved by a script comes back as
    // kinematic.
    c.own_->setCollisionFlags(btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK |
                              (c.ownKinematic_ ? btCollisionObject::CF_KINEMATIC_OBJECT
                                               : btCollisionObject::CF_STATIC_OBJECT));
  }
  c.own_->setCollisionShape(shape);
  const btTransform pose = objectPose(c.transform());
  c.own_->setWorldTransform(pose);
  // Bullet derives a kinematic body's velocity from the gap between the interpolation pose and the
  // current pose. Setting both to the same value starts it with none.
  c.own_->setInterpolationWorldTransform(pose);
  // Filter, Dispatcher and collectPairs() learn what a Bullet object stands for from this tag.
  c.tag_ = PhysicsTag{&c, nullptr, c.gameObject().layer(), trigger, false};
  c.own_->setUserPointer(&c.tag_);
  if (auto* rb = btRigidBody::upcast(c.own_.get())) {
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    // Group and mask have all bits set; the choice of which pairs meet is left to Filter and
    // Dispatcher.
    world_->addRigidBody(rb, -1, -1);
    // Bullet skips the velocity calculation for a sleeping kinematic body, so this one is kept
    // awake.
    if (c.ownKinematic_) rb->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    world_->addCollisionObject(c.own_.get(), -1, -1);
  }
  c.ownInWorld_ = true;
  statics_.push_back(&c);
}

// Builds the body from its attached colliders. Bullet puts a body's origin at its centre of mass,
// so solids are first placed in the object's frame, the centre is worked out, and shapes and
// inertia are then expressed around that centre.
void PhysicsWorld::rebuildBody(Rigidbody& rb) {
  btRigidBody& b = *rb.body_;
  if (rb.inBullet_) {
    removeJointsOf(rb);
    leaveBullet(rb);
  }
  // Trigger volumes from the last build are still in the world; they are added again at the end.
  for (Collider* c : rb.colliders_) removeOwn(*c);

  const Transform& t = rb.transform();
  const btTransform pose = objectPose(t);
  const btTransform inv = pose.inverse();
  std::vector<Collider*> solids;
  std::vector<btTransform> rel;  // pose of each solid in the object's frame
  float totalVolume = 0.f;
  btVector3 weighted(0, 0, 0);
  for (Collider* c : rb.colliders_) {
    if (c->isTrigger()) continue;
    solids.push_back(c);
    rel.push_back(inv * colliderPose(*c));
    const float v = c->volume(c->builtScale_);
    totalVolume += v;
    weighted += rel.back().getOrigin() * v;
  }
  // Unless a centre was set explicitly, it is the volume-weighted mean of the solids' centres:
  // volumes 1 at x=0 and 3 at x=2 give x=6/4=1.5. Without volume it is the object's origin.
  if (!rb.comSet_) rb.com_ = totalVolume > 0.f ? bt::fromBt(weighted / totalVolume) : Vec3(0.f);
  const btTransform comT(btQuaternion::getIdentity(), bt::toBt(rb.com_));
  const btTransform invCom = comT.inverse();

  rb.compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
  btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
  float minExtent = 1e30f;
  for (size_t i = 0; i < solids.size(); ++i) {
    const btTransform child = invCom * rel[i];
    storePose(solids[i]->relPose_, child);
    btCollisionShape* s = solids[i]->shape_.get();
    rb.compound_->addChildShape(child, s);
    // Mass is shared out by volume: a mass of 8 over volumes 1 and 3 becomes 2 and 6.
    const float m = totalVolume > 0.f ? rb.mass_ * solids[i]->volume(solids[i]->builtScale_) / totalVolume : 0.f;
    btVector3 li;
    s->calculateLocalInertia(m, li);
    const btMatrix3x3& R = child.getBasis();
    // Turns the shape's local diagonal inertia into the body's axes, as R * diag(li) * R^T.
    btMatrix3x3 I = R.scaled(li) * R.transpose();
    // Parallel axis theorem: moves the inertia from the shape's centre to the body's. A mass of 2
    // at d=(1,0,0) adds 2 about y and z and nothing about x.
    const btVector3 d = child.getOrigin();
    const btScalar dd = d.dot(d);
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) I[r][k] += m * ((r == k ? dd : 0.f) - d[r] * d[k]);
    inertia = btMatrix3x3(inertia[0] + I[0], inertia[1] + I[1], inertia[2] + I[2]);
    btVector3 lo, hi;
    s->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    // The smallest half extent among the solids; it sizes the continuous collision settings below.
    minExtent = std::min({minExtent, half.x(), half.y(), half.z()});
  }
  for (Collider* c : rb.colliders_)
    if (c->isTrigger()) storePose(c->relPose_, invCom * (inv * colliderPose(*c)));
  rb.minExtent_ = solids.empty() ? 0.5f : minExtent;

  // A single unrotated solid sitting on the centre of mass is used directly, which spares the
  // compound. The distance is squared, so 1e-12 means 1e-6 units; fabs() is there because q and -q
  // are the same rotation.
  const bool direct = solids.size() == 1 && rel[0].getOrigin().distance2(bt::toBt(rb.com_)) < 1e-12f &&
                      std::fabs(rel[0].getRotation().w()) >= 1.f - 1e-6f;
  b.setCollisionShape(direct ? solids[0]->shape_.get() : static_cast<btCollisionShape*>(rb.compound_.get()));

  // Bullet takes the inertia as a vector, so just the diagonal of the tensor is passed on. A body
  // without solid volume gets the inertia of a solid unit cube, mass/6 per axis: 0.5 for a mass of
  // 3.
  btVector3 diag = solids.empty() || totalVolume <= 0.f ? btVector3(1, 1, 1) * (rb.mass_ / 6.f)
                                                        : btVector3(inertia[0][0], inertia[1][1], inertia[2][2]);
  // Bullet reads a zero inertia as an axis that can't turn, hence the small floor.
  for (int i = 0; i < 3; ++i) diag[i] = std::max(diag[i], 1e-9f);
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (rb.isKinematic_) {
    b.setMassProps(0.f, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  } else {
    b.setMassProps(rb.mass_, diag);
  }
  // Must follow setMassProps(), which marks a body of mass 0 as static; overwriting the flags
  // leaves a kinematic body purely kinematic.
  b.setCollisionFlags(flags);
  b.updateInertiaTensor();
  // The body's pose sits at the centre of mass; postStep() undoes this offset when it writes the
  // transform.
  const btTransform bodyPose = pose * comT;
  b.setWorldTransform(bodyPose);
  b.setInterpolationWorldTransform(bodyPose);
  b.setInterpolationLinearVelocity(b.getLinearVelocity());
  b.setInterpolationAngularVelocity(b.getAngularVelocity());
  rb.applyFactors();
  rb.applyDamping();
  // combineMaterials() overrides this for contacts where it finds both colliders.
  b.setFriction(0.6f);
  if (rb.isKinematic_ || !rb.sleepAllowed_)
    b.forceActivationState(DISABLE_DEACTIVATION);
  else
    b.forceActivationState(ACTIVE_TAG);
  if (!rb.isKinematic_ && rb.ccd_ == CollisionDetectionMode::Continuous && !solids.empty()) {
    // With a smallest half extent of 0.5, a move of more than 0.25 in one step is swept with a
    // sphere of radius 0.4.
    b.setCcdMotionThreshold(rb.minExtent_ * 0.5f);
    b.setCcdSweptSphereRadius(rb.minExtent_ * 0.8f);
  } else {
    // A threshold of zero switches the sweep off.
    b.setCcdMotionThreshold(0.f);
  }
  rb.tag_ = PhysicsTag{nullptr, &rb, rb.gameObject().layer(), false, !rb.isKinematic_, direct ? solids[0] : nullptr};
  rb.tracked_.clear();
  // Tracked are triggers, whose separate objects must follow the body, and colliders on other
  // objects, whose transforms can move against it. A solid on the body's own object needs neither.
  for (Collider* c : rb.colliders_)
    if (c->isTrigger() || &c->transform() != &t) rb.tracked_.push_back(c);
  rb.seenLayer_ = rb.tag_.layer;
  // A dynamic body with no colliders and no joint can't meet anything, so it stays out of Bullet's
  // world and stepAlone() moves it.
  rb.alone_ = rb.colliders_.empty() && !rb.isKinematic_ && !jointUses(rb);
  if (!rb.alone_) world_->addRigidBody(&b, -1, -1);
  // Comes after addRigidBody(), which gives a dynamic body the world's gravity and would overwrite
  // this.
  rb.applyGravity();
  // Also true for a body stepped alone: the flag means that the body is built, and alone_ tells
  // whether Bullet's world holds it.
  rb.inBullet_ = true;
  rb.seenVersion_ = t.version();

  for (Collider* c : rb.colliders_) {
    c->seenVersion_ = c->transform().version();
    if (!c->isTrigger()) continue;
    // A trigger on a body has a collision object of its own, placed from relPose_, so that it
    // reports overlaps without adding to the body's shape or mass.
    if (!c->own_ || btRigidBody::upcast(c->own_.get())) c->own_ = std::make_unique<btCollisionObject>();
    c->wrapper_.reset();
    c->own_->setCollisionShape(c->shape_.get());
    c->own_->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
    c->own_->setWorldTransform(bodyPose * loadPose(c->relPose_));
    c->own_->setInterpolationWorldTransform(c->own_->getWorldTransform());
    c->tag_ = PhysicsTag{c, &rb, c->gameObject().layer(), true, !rb.isKinematic_};
    c->seenLayer_ = c->tag_.layer;
    c->own_->setUserPointer(&c->tag_);
    // Bullet skips a pair when both objects are inactive. An awake trigger goes on seeing bodies
    // that have fallen asleep.
    c->own_->forceActivationState(DISABLE_DEACTIVATION);
    world_->addCollisionObject(c->own_.get(), -1, -1);
    c->ownInWorld_ = true;
  }
  // A joint without a constraint may have been waiting for this body; flush() looks at the flag
  // once the bodies are done.
  for (Joint* j : joints_)
    if (!j->constraint_) jointsDirty_ = true;
}

void PhysicsWorld::rebuildJoints() {
  jointsDirty_ = false;
  for (Joint* j : joints_) {
    // A joint that can't be built yet has no constraint and gets past this check, so it is tried
    // again on the next call.
    if (j->constraint_ && !j->dirty_) continue;
    if (j->constraint_) {
      world_->removeConstraint(j->constraint_.get());
      j->constraint_.reset();
    }
    Rigidbody* own = j->gameObject().getComponent<Rigidbody>();
    if (!own || own->world_ != this || !own->inBullet_) continue;  // waits for its body
    Rigidbody* other = j->connected_.get();
    // A joint connected to its own body is held to the world instead.
    if (other == own) other = nullptr;
    // A body stepped on its own joins Bullet's world first (its rebuild sees the joint).
    if (own->alone_ || (other && other->alone_)) {
      // The rebuild finds the joint through jointUses(), clears alone_ and raises jointsDirty_, so
      // a later round of flush() gets past this point.
      if (own->alone_) bodyChanged(*own);
      if (other && other->alone_) bodyChanged(*other);
      continue;
    }
    if (!other && j->builtConnected_) j->capture_ = true;  // the connected body is gone: hold to the world
    if (other && (other->world_ != this || !other->inBullet_)) continue;  // waits for it
    const btTransform ownPose = objectPose(own->transform());
    // The attachment frames are taken from the present poses just when a capture is due or the
    // pair of bodies has changed. Otherwise the stored frames are reused, so a joint rebuilt
    // because its body was rebuilt keeps its original attachment.
    if (j->capture_ || j->builtOwn_ != own || j->builtConnected_ != other) {
      const Transform& jt = j->transform();
      const btTransform frame = bt::toBt(jt.transformPoint(j->anchor_), jt.rotation() * j->frameRotation());
      // Stored relative to the object, not to the centre of mass, so the frames remain valid when
      // the centre moves.
      storePose(j->frameOwn_, ownPose.inverse() * frame);
      storePose(j->frameOther_, other ? objectPose(other->transform()).inverse() * frame : frame);
      j->capture_ = false;
    }
    auto comOf = [](const Rigidbody& rb) { return btTransform(btQuaternion::getIdentity(), bt::toBt(rb.com_)); };
    // Shifts the frame to the centre of mass that Bullet works from: a frame at (0,3,0) with the
    // centre at (0,1,0) becomes (0,2,0).
    const btTransform frameA = comOf(*own).inverse() * loadPose(j->frameOwn_);
    const btTransform frameB = other ? comOf(*other).inverse() * loadPose(j->frameOther_) : loadPose(j->frameOther_);
    btRigidBody& fixed = btTypedConstraint::getFixedBody();
    j->constraint_ = j->makeConstraint(*own->body_, other ? *other->body_ : fixed, frameA, frameB);
    j->builtOwn_ = own;
    j->builtConnected_ = other;
    j->dirty_ = false;
    // The second argument turns off collisions between the linked bodies, hence the negation.
    if (j->constraint_) world_->addConstraint(j->constraint_.get(), !j->enableCollision_);
  }
}

// --- Stepping ----------------------------------------------------------------------------------

void PhysicsWorld::syncTransforms() {
  // Builds what is queued, so that preStep() compares current objects; the second flush() then
  // carries out the rebuilds it asks for.
  flush();
  preStep();  // a query between steps moves nothing: added velocities wait for the step
  flush();
}

// Copies into Bullet what scripts changed since the last look: layers, poses, scales and parents.
// Simple moves are applied here, while changes that need new shapes or another owner are queued
// for the flush() that follows.
void PhysicsWorld::preStep() {
  for (Collider* c : statics_) {
    if (!c) continue;
    const Transform& t = c->transform();
    const int layer = c->gameObject().layer();
    if (layer != c->seenLayer_) {
      c->seenLayer_ = c->tag_.layer = layer;
      world_->refreshBroadphaseProxy(c->own_.get());
    }
    if (t.version() == c->seenVersion_) continue;
    c->seenVersion_ = t.version();
    // A new scale needs a new shape, and an owner found now means that the collider has come under
    // a body.
    if (absScale(t) != c->builtScale_ || findOwner(*c)) {
      colliderChanged(*c);
      continue;
    }
    const btTransform pose = objectPose(t);
    btCollisionObject& o = *c->own_;
    // Bullet turns a kinematic move into velocity, so 0.1 units in a 0.02 s step push at 5
    // units/s. Beyond kTeleportDistance the interpolation pose is moved too, which leaves no
    // velocity and throws nothing away.
    const bool teleport = (pose.getOrigin() - o.getWorldTransform().getOrigin()).length() > kTeleportDistance;
    if (auto* rb = btRigidBody::upcast(&o); rb && !c->ownKinematic_) {
      // A static volume moved by script: from now on the solver sees it as kinematic, so it pushes.
      world_->removeRigidBody(rb);
      c->ownKinematic_ = true;
      rb->setCollisionFlags(btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK | btCollisionObject::CF_KINEMATIC_OBJECT);
      // Bullet sorts a body into its static or non-static ones when it is added, so the flags
      // change while the body is out.
      world_->addRigidBody(rb, -1, -1);
      rb->forceActivationState(DISABLE_DEACTIVATION);
    }
    o.setWorldTransform(pose);
    if (teleport) o.setInterpolationWorldTransform(pose);
  }

  for (Rigidbody* rb : bodies_) {
    if (!rb || !rb->inBullet_) continue;
    btRigidBody& b = *rb->body_;
    const Transform& t = rb->transform();
    const int layer = rb->gameObject().layer();
    if (layer != rb->seenLayer_) {
      rb->seenLayer_ = rb->tag_.layer = layer;
      if (!rb->alone_) world_->refreshBroadphaseProxy(&b);
    }
    // postStep() records the version after its own write, so a difference here means that
    // something else moved the transform.
    bool moved = t.version() != rb->seenVersion_;
    bool structural = false;
    if (moved) {  // scaled with the body's object?
      const Vec3 scale = absScale(t);
      for (Collider* c : rb->colliders_)
        if (&c->transform() == &t && scale != c->builtScale_) structural = true;
    }
    for (Collider* c : rb->tracked_) {
      const Transform& ct = c->transform();
      if (c->isTrigger()) {
        const int cl = c->gameObject().layer();
        if (cl != c->seenLayer_) {
          c->seenLayer_ = c->tag_.layer = cl;
          world_->refreshBroadphaseProxy(c->own_.get());
        }
      }
      // A descendant scaled, re-parented or moved against the body: rebuild the body's volumes.
      if (&ct != &t && ct.version() != c->seenVersion_) structural = true;
    }
    if (structural) {
      if (rb->inBullet_) {  // out of the world before any volume it uses is rebuilt
        removeJointsOf(*rb);
        leaveBullet(*rb);
      }
      // The body may be using a collider's shape directly, and that shape is about to be replaced.
      b.setCollisionShape(rb->compound_.get());
      for (Collider* c : rb->colliders_) removeOwn(*c);
      // Iterates over a copy because colliderChanged() erases from rb->colliders_.
      for (Collider* c : std::vector<Collider*>(rb->colliders_)) {
        if (&c->transform() != &t && c->transform().version() == c->seenVersion_) continue;
        // Now under another body, or under none: attachCollider() will find its new place.
        if (findOwner(*c) != rb) {
          colliderChanged(*c);
        } else {
          c->builtScale_ = absScale(c->transform());
          c->shape_ = c->makeShape(c->builtScale_);
          if (c->shape_) c->shape_->setUserPointer(c);
        }
      }
      // The previous compound still refers to the replaced shapes; an empty one stands in until
      // the rebuild.
      rb->compound_ = std::make_unique<btCompoundShape>();
      b.setCollisionShape(rb->compound_.get());
      bodyChanged(*rb);
      continue;
    }
    if (moved) {
      const btTransform pose = objectPose(t) * btTransform(btQuaternion::getIdentity(), bt::toBt(rb->com_));
      if (rb->isKinematic_) {
        const bool teleport = (pose.getOrigin() - b.getWorldTransform().getOrigin()).length() > kTeleportDistance;
        b.setWorldTransform(pose);
        if (teleport) b.setInterpolationWorldTransform(pose);
      } else {
        // A teleport: no interpolation from the old pose, no contacts cached from there.
        b.setWorldTransform(pose);
        b.setInterpolationWorldTransform(pose);
        b.setInterpolationLinearVelocity(b.getLinearVelocity());
        b.setInterpolationAngularVelocity(b.getAngularVelocity());
        // A body stepped alone has no broadphase handle.
        if (b.getBroadphaseHandle())
          world_->getPairCache()->cleanProxyFromPairs(b.getBroadphaseHandle(), world_->getDispatcher());
        // A sleeping body would otherwise stay asleep at its new place.
        b.activate(true);
      }
      rb->seenVersion_ = t.version();
      for (Collider* c : rb->tracked_) {
        c->seenVersion_ = c->transform().version();
        if (c->ownInWorld_) {
          // Triggers are separate objects in Bullet and have to be carried along by hand.
          c->own_->setWorldTransform(pose * loadPose(c->relPose_));
          if (!rb->isKinematic_) c->own_->setInterpolationWorldTransform(c->own_->getWorldTransform());
        }
      }
    }
    rb->preStepVelocity_ = bt::fromBt(b.getLinearVelocity());
  }
}

// Takes the body out of Bullet's world, or does nothing if it isn't there. Call removeJointsOf()
// first, because constraints refer to the body; its trigger volumes stay in the world until
// removeOwn().
void PhysicsWorld::leaveBullet(Rigidbody& rb) {
  if (rb.inBullet_ && !rb.alone_) world_->removeRigidBody(rb.body_.get());
  rb.inBullet_ = false;
  rb.alone_ = false;
}

// True if the joint sits on the body's object or is connected to the body.
bool PhysicsWorld::jointUses(const Rigidbody& rb) const {
  for (const Joint* j : joints_)
    if (j && (j->connected_.get() == &rb || j->gameObject().getComponent<Rigidbody>() == &rb)) return true;
  return false;
}

// The bodies that meet nothing take the step Bullet gives a body without contacts: damping, then
// gravity and the forces of the step into the velocities, then the move.
void PhysicsWorld::stepAlone(float dt) {
  for (Rigidbody* rb : bodies_) {
    if (!rb || !rb->inBullet_ || !rb->alone_) continue;
    btRigidBody& b = *rb->body_;
    b.applyGravity();
    b.applyDamping(dt);
    b.integrateVelocities(dt);
    btTransform next;
    b.predictIntegratedTransform(dt, next);
    b.proceedToTransform(next);
    // stepSimulation() clears forces just for the bodies it holds; left here, they would act again
    // in the next step.
    b.clearForces();
  }
}

// Velocity changes and impulses added since the last step (by this step's scripts, by the last
// step's contact and trigger callbacks, by frame hooks) join the velocities the scripts set.
void PhysicsWorld::applyPending() {
  for (Rigidbody* rb : bodies_) {
    if (!rb || !rb->inBullet_) continue;
    rb->applyPending();
    // Kept because the solver changes the velocity on impact, while contact reports need the speed
    // the body came in with.
    rb->preStepVelocity_ = bt::fromBt(rb->body_->getLinearVelocity());
  }
}

// Writes the simulated poses back to the transforms and brings the tracked colliders along.
void PhysicsWorld::postStep() {
  for (Rigidbody* rb : bodies_) {
    if (!rb || !rb->inBullet_) continue;
    btRigidBody& b = *rb->body_;
    if (rb->isKinematic_) {
      rb->preStepVelocity_ = bt::fromBt(b.getLinearVelocity());
      // For a kinematic body the transform normally leads; it is written just when the body itself
      // was told to move.
      if (!rb->kinematicMoved_) continue;
      rb->kinematicMoved_ = false;
    } else if (!b.isActive()) {
      continue;
    } else if (rb->maxAngularVelocity_ >= 0.f) {
      const btVector3 w = b.getAngularVelocity();
      const btScalar len2 = w.length2();
      if (len2 > rb->maxAngularVelocity_ * rb->maxAngularVelocity_)
        b.setAngularVelocity(w * (rb->maxAngularVelocity_ / std::sqrt(len2)));
    }
    const btTransform& bt_ = b.getWorldTransform();
    const btQuaternion q = bt_.getRotation();
    // Goes from the centre of mass back to the object's origin: a body at (0,5,0), unrotated, with
    // the centre at (0,1,0) puts the object at (0,4,0).
    const btVector3 p = bt_.getOrigin() - bt_.getBasis() * bt::toBt(rb->com_);
    Transform& t = rb->transform();
    t.setPositionAndRotation(bt::fromBt(p), bt::fromBt(q));
    // Without this, preStep() would take the write for a script's move and teleport the body.
    rb->seenVersion_ = t.version();
    for (Collider* c : rb->tracked_) {
      c->seenVersion_ = c->transform().version();
      if (c->ownInWorld_) c->own_->setWorldTransform(bt_ * loadPose(c->relPose_));
    }
  }
}

void PhysicsWorld::physicsStep(float dt) {
  flush();
  preStep();
  flush();
  applyPending();
  // With 0 substeps Bullet advances by exactly dt in one step, without a fixed-step accumulator of
  // its own.
  world_->stepSimulation(dt, 0);
  stepAlone(dt);
  postStep();
  // Runs after postStep(), so callbacks see the transforms of this step. Impulses they add wait
  // for the next applyPending().
  collectPairs();
  reportPairs();
}

// --- Contacts and triggers ---------------------------------------------------------------------

void PhysicsWorld::collectPairs() {
  // Fills current_ with one entry per touching pair of colliders, sorted by key. An entry's points
  // are a contiguous range of points_, given by firstPoint and pointCount.
  current_.clear();
  points_.clear();
  btDispatcher* d = world_->getDispatcher();
  const int n = d->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = d->getManifoldByIndexInternal(i);
    const int np = m->getNumContacts();
    if (np == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const PhysicsTag* t0 = tagOf(o0);
    const PhysicsTag* t1 = tagOf(o1);
    if (!t0 || !t1 || !meets(*this, t0, t1)) continue;
    const bool trigger = t0->trigger || t1->trigger;
    const float limit = trigger ? kTriggerTouch : kContactTouch;
    // The search below covers just this manifold's entries; repeats from other manifolds are
    // merged after the sort.
    size_t manifoldStart = current_.size();
    for (int k = 0; k < np; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      if (p.getDistance() > limit) continue;
      // A tag names the collider outright for a static or trigger volume, or through solo for a
      // body using one shape directly. Otherwise the point's child index picks it out of the
      // compound.
      Collider* c0 = t0->collider ? t0->collider : t0->solo ? t0->solo : colliderOf(o0, p.m_index0);
      Collider* c1 = t1->collider ? t1->collider : t1->solo ? t1->solo : colliderOf(o1, p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // The smaller id goes first, so two colliders give the same key whichever way Bullet orders
      // them: ids 7 and 3 become a=3, b=7 and the key (3 << 32) | 7.
      const bool flip = c0->id_ > c1->id_;
      Collider* a = flip ? c1 : c0;
      Collider* b = flip ? c0 : c1;
      const uint64_t key = (static_cast<uint64_t>(a->id_) << 32) | b->id_;
      Pair* pair = nullptr;
      for (size_t q = manifoldStart; q < current_.size(); ++q)
        if (current_[q].key == key) pair = &current_[q];
      if (!pair) {
        current_.push_back(Pair{key, a, b, trigger, static_cast<uint32_t>(points_.size()), 0});
        pair = &current_.back();
      }
      // If pair X owns points 0 and 1 and pair Y owns point 2, another point of X is skipped,
      // because 0 + 2 is not 3.
      if (pair->firstPoint + pair->pointCount != points_.size()) continue;  // keep each pair's points together
      ContactPoint cp;
      cp.point = bt::fromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
      // Bullet's normal points from body 1 towards body 0; store it from b towards a.
      cp.normal = bt::fromBt(flip ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
      cp.separation = p.getDistance();
      cp.thisCollider = a;
      cp.otherCollider = b;
      points_.push_back(cp);
      ++pair->pointCount;
    }
  }
  std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  // The same two colliders through several manifolds (compound volumes): one pair.
  size_t out = 0;
  for (size_t i = 0; i < current_.size(); ++i) {
    if (out > 0 && current_[out - 1].key == current_[i].key) {
      Pair& keep = current_[out - 1];
      const Pair& extra = current_[i];
      // The two ranges need not be adjacent, so both are copied to the end. With 8 points stored,
      // ranges 0..1 and 5..5 become 8..10.
      const uint32_t start = static_cast<uint32_t>(points_.size());
      for (uint32_t k = 0; k < keep.pointCount; ++k) points_.push_back(points_[keep.firstPoint + k]);
      for (uint32_t k = 0; k < extra.pointCount; ++k) points_.push_back(points_[extra.firstPoint + k]);
      keep.firstPoint = start;
      keep.pointCount += extra.pointCount;
      continue;
    }
    current_[out++] = current_[i];
  }
  current_.resize(out);
}

// Walks the old and new pair lists side by side by key: old keys {1, 3} and new keys {3, 4} give
// Exit 1, Stay 3, Enter 4. pairCount_ follows along as the number of entries in pairs_ that name a
// collider.
void PhysicsWorld::reportPairs() {
  events_.clear();
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < current_.size()) {
    if (j == current_.size() || (i < pairs_.size() && pairs_[i].key < current_[j].key)) {
      events_.push_back({Event::Exit, pairs_[i]});
      --pairs_[i].a->pairCount_;
      --pairs_[i].b->pairCount_;
      ++i;
    } else if (i == pairs_.size() || current_[j].key < pairs_[i].key) {
      events_.push_back({Event::Enter, current_[j]});
      ++current_[j].a->pairCount_;
      ++current_[j].b->pairCount_;
      ++j;
    } else {
      events_.push_back({Event::Stay, current_[j]});
      ++i, ++j;
    }
  }
  // The new list is in place before the first callback runs, so a callback that removes a collider
  // works on the current pairs. The events are copies and aren't disturbed by that.
  pairs_.swap(current_);
  if (events_.empty()) return;
  delivering_ = true;
  for (const PendingEvent& ev : events_) deliver(ev.e, ev.p, true);
  delivering_ = false;
}

void PhysicsWorld::deliver(Event e, const Pair& p, bool withPoints) {
  if (e != Event::Exit && (p.a->world_ != this || p.b->world_ != this)) return;  // left during delivery
  deliverSide(e, p.trigger, *p.a, *p.b, withPoints, p.firstPoint, p.pointCount, false, false);
  // Checked again because the first side's callbacks may have removed either collider. Exit is
  // exempt: the end of a contact is reported even if one of them has left.
  if (e != Event::Exit && (p.a->world_ != this || p.b->world_ != this)) return;
  deliverSide(e, p.trigger, *p.b, *p.a, withPoints, p.firstPoint, p.pointCount, true, false);
}

// Sends one event to the components on self's object and, if it is a different one, on the object
// of the body that owns self. flip is set when self is the pair's second collider.
void PhysicsWorld::deliverSide(Event e, bool trigger, Collider& self, Collider& other, bool withPoints, uint32_t first,
                               uint32_t count, bool flip, bool removing) {
  GameObject* receivers[2] = {&self.gameObject(), nullptr};
  if (self.owner_ && &self.owner_->gameObject() != receivers[0]) receivers[1] = &self.owner_->gameObject();
  Collision local;
  Collision* info = nullptr;
  // Built on the first receiver only: a static volume's object often holds nothing but the collider.
  auto describe = [&]() -> Collision& {
    if (info) return *info;
    // An Exit can be raised from inside another callback, when that callback removes a collider.
    // It gets its own Collision so that scratch_, which the outer callback may still be reading,
    // isn't overwritten.
    info = e == Event::Exit ? &local : &scratch_;
    info->collider = &other;
    info->gameObject = &other.gameObject();
    info->rigidbody = other.owner_;
    info->contacts.clear();
    if (withPoints && e != Event::Exit) {
      for (uint32_t k = 0; k < count; ++k) {
        ContactPoint cp = points_[first + k];
        if (flip) {
          // Stored normals point from b towards a. Negating them for b makes the normal point from
          // other towards self on both sides.
          cp.normal = -cp.normal;
          std::swap(cp.thisCollider, cp.otherCollider);
        }
        info->contacts.push_back(cp);
      }
    }
    auto vel = [](const Collider& c) {
      return c.owner_ ? (c.owner_->inBullet_ ? c.owner_->preStepVelocity_ : c.owner_->velocity()) : Vec3(0.f);
    };
    // Speed of other as seen from self: a body falling at (0,-3,0) onto a static volume is told
    // (0,3,0), and the volume is told (0,-3,0).
    info->relativeVelocity = vel(other) - vel(self);
    return *info;
  };
  const Component* skip[2] = {&self, self.owner_};  // the physics components themselves never listen
  for (GameObject* obj : receivers) {
    if (!obj || (removing && destroyingInHierarchy(*obj))) continue;
    const auto& comps = obj->components();
    // Indexed, with the size read anew, because a callback may add components and make the vector
    // move its storage.
    for (size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (c == skip[0] || c == skip[1] || !c->isActiveAndEnabled()) continue;
      if (trigger) {
        switch (e) {
          case Event::Enter: c->onTriggerEnter(other); break;
          case Event::Stay: c->onTriggerStay(other); break;
          case Event::Exit: c->onTriggerExit(other); break;
        }
      } else {
        switch (e) {
          case Event::Enter: c->onCollisionEnter(describe()); break;
          case Event::Stay: c->onCollisionStay(describe()); break;
          case Event::Exit: c->onCollisionExit(describe()); break;
        }
      }
    }
  }
}

void PhysicsWorld::dropPairsOf(Collider& c) {
  if (c.pairCount_ <= 0) return;
  // During scene teardown the counts are still kept right, but nobody is told.
  const bool report = !scene().tearingDown();
  std::vector<Pair> gone;
  for (Pair& p : pairs_)
    if (p.a == &c || p.b == &c) gone.push_back(p);
  // The pairs are gone from the list before callbacks run, so a callback that removes a collider
  // doesn't report them a second time.
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [&](const Pair& p) { return p.a == &c || p.b == &c; }),
               pairs_.end());
  for (const Pair& p : gone) {
    --p.a->pairCount_;
    --p.b->pairCount_;
    if (!report) continue;
    // The side leaving the world gets nothing while its object is being removed or is inactive.
    deliverSide(Event::Exit, p.trigger, *p.a, *p.b, false, 0, 0, false, true);
    deliverSide(Event::Exit, p.trigger, *p.b, *p.a, false, 0, 0, true, true);
  }
}

void PhysicsWorld::afterLateUpdate(float) {
  // Objects destroyed this frame report the end of their contacts, on both sides, before removal.
  if (pairs_.empty()) return;
  std::vector<Pair> gone;
  for (const Pair& p : pairs_)
    if (destroyingInHierarchy(p.a->gameObject()) || destroyingInHierarchy(p.b->gameObject())) gone.push_back(p);
  if (gone.empty()) return;
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                              [](const Pair& p) {
                                return destroyingInHierarchy(p.a->gameObject()) ||
                                       destroyingInHierarchy(p.b->gameObject());
                              }),
               pairs_.end());
  // deliver() leaves the removing flag off, so here objects being destroyed aren't skipped. Their
  // later removal finds no pairs left and stays quiet.
  for (const Pair& p : gone) {
    --p.a->pairCount_;
    --p.b->pairCount_;
    deliver(Event::Exit, p, false);
  }
}

// --- Click picking -----------------------------------------------------------------------------

Collider* PhysicsWorld::pick(Vec2 screen) {
  // The ray comes from rayProvider_ if one is set, with a reach of 1e4, and otherwise from the
  // main camera, with its far plane as the reach. Without either there is nothing to pick.
  std::optional<Ray> ray;
  float far = 1e4f;
  if (rayProvider_) {
    ray = rayProvider_(screen);
  } else if (Camera* cam = Camera::main(scene())) {
    ray = cam->screenPointToRay(screen);
    far = cam->farClipPlane;
  }
  if (!ray) return nullptr;
  RaycastHit hit;
  if (!Physics::raycast(scene(), *ray, far, hit, kDefaultRaycastLayers, true)) return nullptr;
  return hit.collider;
}

// Reaches the collider's object first, then the owning body's object if that is a different one.
void PhysicsWorld::click(Collider& c) {
  GameObject* receivers[2] = {&c.gameObject(), nullptr};
  if (c.owner_ && &c.owner_->gameObject() != receivers[0]) receivers[1] = &c.owner_->gameObject();
  for (GameObject* obj : receivers) {
    if (!obj) continue;
    const auto& comps = obj->components();
    for (size_t i = 0; i < comps.size(); ++i)
      if (comps[i]->isActiveAndEnabled()) comps[i]->onMouseClick();
  }
}

// A click needs press and release on the same collider; the release is picked afresh, so dragging
// off it cancels the click.
void PhysicsWorld::afterInput() {
  Input& in = scene().input();
  if (in.mouseButtonDown(0)) mousePress_ = pick(in.mousePosition());
  if (in.mouseButtonUp(0)) {
    Collider* pressed = mousePress_.get();
    // Forgotten before click() runs scripts, and also when the release lands elsewhere.
    mousePress_.reset();
    if (pressed && pick(in.mousePosition()) == pressed) click(*pressed);
  }
  for (const Touch& t : in.touches()) {
    if (t.phase == TouchPhase::Began) {
      // Kept per finger, so touches held at the same time don't disturb one another. A press on
      // nothing is stored as well.
      touchPress_[t.fingerId] = pick(t.position);
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      auto it = touchPress_.find(t.fingerId);
      // No press was recorded for this finger, so there is nothing to release.
      if (it == touchPress_.end()) continue;
      Collider* pressed = it->second.get();
      touchPress_.erase(it);
      // A cancelled touch drops its press without a click.
      if (pressed && t.phase == TouchPhase::Ended && pick(t.position) == pressed) click(*pressed);
    }
  }
}

}  // namespace engine
