/*
 * Keeps joint settings and turns them into Bullet constraints. The setters store a value and
 * report it to the PhysicsWorld the joint belongs to; while world_ is null they only store it.
 * makeConstraint builds a constraint from the two bodies and the joint frame given in each body's
 * space, so the subclasses differ only in the constraint they make and in frameRotation. Changes
 * that go through settingsChanged also ask for those frames to be taken afresh from the current
 * poses.
 */
#include "engine/physics/Joint.h"

#include <cmath>

#include "engine/Scene.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Joint::Joint() = default;

Joint::~Joint() {
  if (world_) world_->removeJoint(*this);
}

void Joint::onEnable() {
  // A joint enabled again holds the pose its bodies have now, not the one from before it was
  // disabled.
  capture_ = true;
  scene().system<PhysicsWorld>().addJoint(*this);
}

void Joint::onDisable() {
  if (world_) world_->removeJoint(*this);
}

// Setting capture_ makes the current pose the new zero of the joint. If a body has slid 0.5 units
// when a limit of 1 is set, that 1 unit counts from where it is now.
void Joint::settingsChanged() {
  capture_ = true;
  if (world_) world_->jointChanged(*this);
}

void Joint::setConnectedBody(Rigidbody* body) {
  connected_ = body;
  settingsChanged();
}

void Joint::setAnchor(Vec3 local) {
  if (!bt::finite(local)) return;
  anchor_ = local;
  settingsChanged();
}

void Joint::setEnableCollision(bool on) {
  // Leaves capture_ alone, since the held pose does not depend on this flag.
  enableCollision_ = on;
  if (world_) world_->jointChanged(*this);
}

std::unique_ptr<btTypedConstraint> FixedJoint::makeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                              const btTransform& frameB) const {
  return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

// --- Configurable ------------------------------------------------------------------------------

void ConfigurableJoint::setAxes(Vec3 axis, Vec3 secondaryAxis) {
  if (!bt::finite(axis) || !bt::finite(secondaryAxis)) return;
  axis_ = axis;
  secondaryAxis_ = secondaryAxis;
  settingsChanged();
}

void ConfigurableJoint::setLinearMotion(int i, ConfigurableJointMotion m) {
  // axisIndex clamps, so -1 writes x and 5 writes z instead of running off the array.
  linear_[axisIndex(i)] = m;
  settingsChanged();
}
void ConfigurableJoint::setLinearMotion(ConfigurableJointMotion x, ConfigurableJointMotion y,
                                        ConfigurableJointMotion z) {
  linear_[0] = x, linear_[1] = y, linear_[2] = z;
  settingsChanged();
}
void ConfigurableJoint::setAngularMotion(int i, ConfigurableJointMotion m) {
  angular_[axisIndex(i)] = m;
  settingsChanged();
}
void ConfigurableJoint::setAngularMotion(ConfigurableJointMotion x, ConfigurableJointMotion y,
                                         ConfigurableJointMotion z) {
  angular_[0] = x, angular_[1] = y, angular_[2] = z;
  settingsChanged();
}
void ConfigurableJoint::setLinearLimit(float units) {
  if (!bt::finite(units)) return;
  linearLimit_ = std::fabs(units);
  settingsChanged();
}
void ConfigurableJoint::setAngularXLimits(float low, float high) {
  if (!bt::finite(low) || !bt::finite(high)) return;
  // Sorted because Bullet takes a low limit above the high one as a free axis; (30, -10) is stored
  // as -10 to 30.
  lowX_ = std::min(low, high), highX_ = std::max(low, high);
  settingsChanged();
}
void ConfigurableJoint::setAngularYLimit(float d) {
  if (!bt::finite(d)) return;
  limitY_ = std::fabs(d);
  settingsChanged();
}
void ConfigurableJoint::setAngularZLimit(float d) {
  if (!bt::finite(d)) return;
  limitZ_ = std::fabs(d);
  settingsChanged();
}

Quat ConfigurableJoint::frameRotation() const {
  Vec3 x = normalizedOrZero(axis_);
  if (x == Vec3(0.f)) x = kRight;
  // Drops the part of the secondary axis that lies along x: x = (1, 0, 0) with (1, 1, 0) leaves
  // (0, 1, 0).
  Vec3 y = secondaryAxis_ - x * glm::dot(secondaryAxis_, x);
  y = normalizedOrZero(y);
  // A zero or parallel secondary axis leaves nothing, so y comes from kUp, or from kForward when x
  // is too close to vertical for kUp to give a steady direction.
  if (y == Vec3(0.f)) y = std::fabs(x.y) < 0.9f ? normalizedOrZero(kUp - x * x.y) : normalizedOrZero(kForward - x * x.z);
  const Vec3 z = glm::cross(x, y);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

std::unique_ptr<btTypedConstraint> ConfigurableJoint::makeConstraint(btRigidBody& a, btRigidBody& b,
                                                                     const btTransform& frameA,
                                                                     const btTransform& frameB) const {
  auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);
  constexpr float kRad = 3.14159265358979f / 180.f;
  // Bullet numbers the translations 0 to 2 and the rotations 3 to 5, hence i + 3 below. Equal
  // limits lock an axis and low above high (1, -1) frees it, so Limited with a limit of 0 holds
  // like Locked.
  for (int i = 0; i < 3; ++i) {
    switch (linear_[i]) {
      case ConfigurableJointMotion::Locked: c->setLimit(i, 0, 0); break;
      case ConfigurableJointMotion::Limited: c->setLimit(i, -linearLimit_, linearLimit_); break;
      case ConfigurableJointMotion::Free: c->setLimit(i, 1, -1); break;
    }
    // Only x has separate low and high limits; y and z are symmetric, so a limitY_ of 90 becomes
    // -90 to 90 degrees, about -1.57 to 1.57 radians.
    const float lo = i == 0 ? lowX_ : i == 1 ? -limitY_ : -limitZ_;
    const float hi = i == 0 ? highX_ : i == 1 ? limitY_ : limitZ_;
    switch (angular_[i]) {
      case ConfigurableJointMotion::Locked: c->setLimit(i + 3, 0, 0); break;
      case ConfigurableJointMotion::Limited: c->setLimit(i + 3, lo * kRad, hi * kRad); break;
      case ConfigurableJointMotion::Free: c->setLimit(i + 3, 1, -1); break;
    }
  }
  return c;
}

}  // namespace engine
