/*
 * Wraps one Bullet rigid body that is created with the component and lives as long as it, so
 * settings can be made before the body joins a world. Light settings go straight to Bullet, while
 * changes to mass, kind, centre of mass or detection mode are announced to the world through
 * bodyChanged. Bullet's frame sits at the centre of mass, so poses are shifted by the rotated com_
 * on the way in and out. Plain forces use Bullet's own accumulators; the other pushes are summed
 * in the pending fields until applyPending drains them. Setters ignore values that are not finite.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
constexpr float kDt = Clock::kFixedDeltaTime;

// Bullet scales velocity by (1 - b)^dt each step; the game's drag scales it by (1 - drag * dt).
float bulletDamping(float drag) {
  // Solves (1 - b)^dt = 1 - drag * dt for b. With dt 0.02 and drag 1, keep is 0.98, so b = 1 -
  // 0.98^50, about 0.636. From drag 50 up, keep is zero or less and the body stops fully in one
  // step; the early return also keeps pow away from a negative base.
  const float keep = 1.f - drag * kDt;
  if (keep <= 0.f) return 1.f;
  return std::clamp(1.f - std::pow(keep, 1.f / kDt), 0.f, 1.f);
}
}  // namespace

// The inertia of mass / 6 is that of a solid cube with 1 m sides, a usable start for a body whose
// compound shape is still empty.
Rigidbody::Rigidbody() {
  compound_ = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get(), btVector3(1, 1, 1) * (mass_ / 6.f));
  info.m_friction = 0.6f;
  body_ = std::make_unique<btRigidBody>(info);
  // Without this flag Bullet would write the world's gravity into the body and undo what
  // applyGravity chose for it.
  body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body_->setActivationState(DISABLE_DEACTIVATION);
  // The tag leads from a Bullet object back to this component.
  tag_.body = this;
  body_->setUserPointer(&tag_);
  applyDamping();
  live_.fetch_add(1, std::memory_order_relaxed);
}

// The world must let go while body_ still exists; the members are destroyed only after this block
// has run.
Rigidbody::~Rigidbody() {
  if (world_) world_->removeBody(*this);
  live_.fetch_sub(1, std::memory_order_relaxed);
}

void Rigidbody::onEnable() { scene().system<PhysicsWorld>().addBody(*this); }
void Rigidbody::onDisable() {
  clearPending();  // a body switched off forgets the pushes it had not yet taken
  if (world_) world_->removeBody(*this);
}

// Turns the low three constraint bits into a per-axis multiplier: constraints 5 (X and Z frozen)
// give (0, 1, 0). angularFactor does the same with bits 8, 16 and 32.
Vec3 Rigidbody::linearFactor() const {
  return Vec3(constraints_ & 1 ? 0.f : 1.f, constraints_ & 2 ? 0.f : 1.f, constraints_ & 4 ? 0.f : 1.f);
}
Vec3 Rigidbody::angularFactor() const {
  return Vec3(constraints_ & 8 ? 0.f : 1.f, constraints_ & 16 ? 0.f : 1.f, constraints_ & 32 ? 0.f : 1.f);
}

void Rigidbody::applyFactors() {
  body_->setLinearFactor(bt::toBt(linearFactor()));
  body_->setAngularFactor(bt::toBt(angularFactor()));
  // Bullet's factors only scale later pushes, so speed the body already has along a newly frozen
  // axis is removed by hand.
  body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
  body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

void Rigidbody::applyDamping() { body_->setDamping(bulletDamping(drag_), bulletDamping(angularDrag_)); }

// Outside a world the default gravity stands in. A kinematic body gets none, whatever useGravity_
// says.
void Rigidbody::applyGravity() {
  const Vec3 g = world_ ? world_->gravity() : Vec3(0.f, -9.81f, 0.f);
  body_->setGravity(useGravity_ && !isKinematic_ ? bt::toBt(g) : btVector3(0, 0, 0));
}

// --- Settings ----------------------------------------------------------------------------------

void Rigidbody::setMass(float kg) {
  if (!bt::finite(kg)) return;
  // The lower bound keeps the mass above zero, which Bullet would read as an immovable body.
  mass_ = std::clamp(kg, 1e-7f, 1e9f);
  if (world_) world_->bodyChanged(*this);
}

void Rigidbody::setUseGravity(bool on) {
  useGravity_ = on;
  applyGravity();
}

void Rigidbody::setIsKinematic(bool on) {
  if (on == isKinematic_) return;
  isKinematic_ = on;
  if (on) {  // a kinematic body keeps no velocity and no force waiting for the next step
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->clearForces();
    clearPending();
  }
  if (world_) world_->bodyChanged(*this);
}

void Rigidbody::setDrag(float d) {
  if (!bt::finite(d)) return;
  drag_ = std::max(0.f, d);
  applyDamping();
}
void Rigidbody::setAngularDrag(float d) {
  if (!bt::finite(d)) return;
  angularDrag_ = std::max(0.f, d);
  applyDamping();
}

void Rigidbody::setConstraints(uint8_t c) {
  // Bits beyond the six known ones are dropped.
  constraints_ = c & RigidbodyConstraints::FreezeAll;
  applyFactors();
}

// Leaves the position bits alone: constraints 2 become 58 when on and 2 again when off.
void Rigidbody::setFreezeRotation(bool on) {
  setConstraints(on ? (constraints_ | RigidbodyConstraints::FreezeRotation)
                    : (constraints_ & ~RigidbodyConstraints::FreezeRotation));
}

Vec3 Rigidbody::centerOfMass() const { return com_; }

void Rigidbody::setCenterOfMass(Vec3 local) {
  if (!bt::finite(local)) return;
  // Setting the same centre every frame costs nothing. comSet_ is tested too, so a first call that
  // matches the computed centre still pins it.
  if (comSet_ && local == com_) return;
  comSet_ = true;
  com_ = local;
  if (world_) world_->bodyChanged(*this);
}

void Rigidbody::resetCenterOfMass() {
  comSet_ = false;
  if (world_) world_->bodyChanged(*this);
}

// com_ is in world units, so it is rotated but not scaled.
Vec3 Rigidbody::worldCenterOfMass() const { return position() + rotation() * com_; }

void Rigidbody::setMaxAngularVelocity(float w) {
  if (!bt::finite(w)) return;
  maxAngularVelocity_ = std::max(0.f, w);
}

void Rigidbody::setSleepAllowed(bool on) {
  sleepAllowed_ = on;
  if (isKinematic_) return;
  // Forced, because Bullet's ordinary setter refuses to leave DISABLE_DEACTIVATION.
  body_->forceActivationState(on ? ACTIVE_TAG : DISABLE_DEACTIVATION);
  body_->activate(true);
}

bool Rigidbody::isSleeping() const { return inBullet_ && !body_->isActive(); }
void Rigidbody::wakeUp() { body_->activate(true); }

void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode m) {
  ccd_ = m;
  if (world_) world_->bodyChanged(*this);
}

// --- State -------------------------------------------------------------------------------------

Vec3 Rigidbody::velocity() const { return bt::fromBt(body_->getLinearVelocity()); }

void Rigidbody::setVelocity(Vec3 v) {
  if (!bt::finite(v) || isKinematic_) return;
  body_->setLinearVelocity(bt::toBt(v * linearFactor()));
  body_->activate();
}

Vec3 Rigidbody::angularVelocity() const { return bt::fromBt(body_->getAngularVelocity()); }

void Rigidbody::setAngularVelocity(Vec3 w) {
  if (!bt::finite(w) || isKinematic_) return;
  // Frozen axes go first so they do not use up the speed limit. With X frozen and a limit of 7,
  // (24, 0, 7) becomes (0, 0, 7); limiting first would leave only 1.96 about Z.
  w *= angularFactor();  // Bullet would let a set velocity turn a frozen axis
  const float len = glm::length(w);
  if (len > maxAngularVelocity_ && len > 0.f) w *= maxAngularVelocity_ / len;
  body_->setAngularVelocity(bt::toBt(w));
  body_->activate();
}

Vec3 Rigidbody::position() const {
  // A version other than the one last seen means the transform was written since, so it is newer
  // than Bullet's pose.
  if (!inBullet_ || transform().version() != seenVersion_) return transform().position();
  const btTransform& t = body_->getWorldTransform();
  // Undoes the centre of mass offset: with com_ (0, -0.5, 0), no rotation and Bullet's origin at
  // (0, 1, 0), the object is at (0, 1.5, 0).
  return bt::fromBt(t.getOrigin() - t.getBasis() * bt::toBt(com_));
}

Quat Rigidbody::rotation() const {
  if (!inBullet_ || transform().version() != seenVersion_) return transform().rotation();
  return bt::fromBt(body_->getWorldTransform().getRotation());
}

void Rigidbody::setPosition(Vec3 p) {
  if (bt::finite(p)) transform().setPosition(p);
}
void Rigidbody::setRotation(Quat q) {
  if (bt::finite(q)) transform().setRotation(q);
}

// A simulated kinematic body takes the target in Bullet only; its transform stays put for now, yet
// position() already returns the target. Others teleport through the transform.
void Rigidbody::movePosition(Vec3 p) {
  if (!bt::finite(p)) return;
  if (!isKinematic_ || !inBullet_) return setPosition(p);
  btTransform t = body_->getWorldTransform();
  t.setOrigin(bt::toBt(p) + t.getBasis() * bt::toBt(com_));
  body_->setWorldTransform(t);
  kinematicMoved_ = true;
}

void Rigidbody::moveRotation(Quat q) {
  if (!bt::finite(q)) return;
  if (!isKinematic_ || !inBullet_) return setRotation(q);
  btTransform t = body_->getWorldTransform();
  // The object's origin has to be worked out with the old basis, before setRotation replaces it.
  // The body then turns about that origin instead of its centre of mass, and an earlier
  // movePosition target is kept.
  const btVector3 origin = t.getOrigin() - t.getBasis() * bt::toBt(com_);
  t.setRotation(bt::toBt(glm::normalize(q)));
  t.setOrigin(origin + t.getBasis() * bt::toBt(com_));
  body_->setWorldTransform(t);
  kinematicMoved_ = true;
}

// Linear velocity plus spin cross offset: moving at (1, 0, 0) and spinning at (0, 2, 0), a point 1
// m along Z from the centre of mass moves at (3, 0, 0).
Vec3 Rigidbody::getPointVelocity(Vec3 p) const {
  if (!bt::finite(p)) return velocity();
  return bt::fromBt(body_->getVelocityInLocalPoint(bt::toBt(p - worldCenterOfMass())));
}

// --- Forces ------------------------------------------------------------------------------------

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
  if (!bt::finite(f) || isKinematic_) return;
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(bt::toBt(f)); break;
    // Stored as the velocity change of one step: 10 units/s^2 adds 0.2. Impulses have their own
    // sum because they are still to be divided by mass.
    case ForceMode::Acceleration: pendingDv_ += f * kDt; break;
    case ForceMode::Impulse: pendingImpulse_ += f; break;
    case ForceMode::VelocityChange: pendingDv_ += f; break;
  }
  body_->activate();
}

void Rigidbody::addRelativeForce(Vec3 f, ForceMode mode) { addForce(rotation() * f, mode); }

void Rigidbody::addForceAtPosition(Vec3 f, Vec3 p, ForceMode mode) {
  if (!bt::finite(f) || !bt::finite(p) || isKinematic_) return;
  // The lever arm is taken now, so later movement before the step does not alter the turning
  // effect.
  const btVector3 rel = bt::toBt(p - worldCenterOfMass());
  switch (mode) {
    case ForceMode::Force: body_->applyForce(bt::toBt(f), rel); break;
    case ForceMode::Acceleration: body_->applyForce(bt::toBt(f * mass_), rel); break;
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: {
      // Scaling by mass cancels the later division: a change of 3 on a 2 kg body is an impulse of
      // 6, which gives 3 again. The turning part still depends on inertia.
      const Vec3 j = mode == ForceMode::Impulse ? f : f * mass_;
      pendingImpulse_ += j;
      pendingAngularImpulse_ += bt::fromBt(rel.cross(bt::toBt(j)));
      break;
    }
  }
  body_->activate();
}

void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
  if (!bt::finite(t) || isKinematic_) return;
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(bt::toBt(t)); break;
    // Goes directly to spin, bypassing inertia: 5 rad/s^2 adds 0.1 rad/s.
    case ForceMode::Acceleration: pendingDw_ += t * kDt; break;
    case ForceMode::Impulse: pendingAngularImpulse_ += t; break;
    case ForceMode::VelocityChange: pendingDw_ += t; break;
  }
  body_->activate();
}

void Rigidbody::addRelativeTorque(Vec3 t, ForceMode mode) { addTorque(rotation() * t, mode); }

// Impulses pass through Bullet, which applies mass, inertia and the frozen axes. The velocity
// changes are written directly, so they need the factors here. Clearing at the end makes each push
// count once.
void Rigidbody::applyPending() {
  if (isKinematic_) return clearPending();
  if (pendingImpulse_ != Vec3(0.f)) body_->applyCentralImpulse(bt::toBt(pendingImpulse_));
  if (pendingAngularImpulse_ != Vec3(0.f)) body_->applyTorqueImpulse(bt::toBt(pendingAngularImpulse_));
  if (pendingDv_ != Vec3(0.f))
    body_->setLinearVelocity(body_->getLinearVelocity() + bt::toBt(pendingDv_ * linearFactor()));
  if (pendingDw_ != Vec3(0.f))
    body_->setAngularVelocity(body_->getAngularVelocity() + bt::toBt(pendingDw_ * angularFactor()));
  clearPending();
}

void Rigidbody::clearPending() { pendingDv_ = pendingDw_ = pendingImpulse_ = pendingAngularImpulse_ = Vec3(0.f); }

}  // namespace engine
