/*
 * Keeps a local pose and derives the world pose from it on demand. World-space setters first
 * convert their input through the parent's current world pose into local values. Pose writes end
 * in markDirty, which invalidates the caches of the whole subtree, and the next read rebuilds them
 * by recursing up the parents.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

// Descends even when this node is already dirty, because each descendant's version must rise with
// every change above it.
void Transform::markDirty() {
  worldDirty_ = true;
  rotationDirty_ = true;
  ++version_;
  for (Transform* c : children_) c->markDirty();
}

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  markDirty();
}
void Transform::setLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  markDirty();
}
void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  markDirty();
}

const Mat4& Transform::localToWorld() const {
  if (worldDirty_) {
    // Translation x rotation x scale, written out: the rotation's columns scaled, then the position.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    Mat4 local(Vec4(r[0] * localScale_.x, 0.f), Vec4(r[1] * localScale_.y, 0.f), Vec4(r[2] * localScale_.z, 0.f),
               Vec4(localPosition_, 1.f));
    world_ = parent_ ? parent_->localToWorld() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const { return parent_ ? Vec3(localToWorld()[3]) : localPosition_; }

// Composed from quaternions rather than taken out of the world matrix, so scale never enters it.
// It has its own dirty flag because either cache can be rebuilt without the other.
Quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  if (rotationDirty_) {
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    rotationDirty_ = false;
  }
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(Vec3 p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
  // World rotation is parent * local, so local is inverse(parent) * world.
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

// Writes both fields before a single markDirty, so the subtree is walked once and the version
// rises by one.
void Transform::setPositionAndRotation(Vec3 p, Quat q) {
  if (parent_) {
    p = parent_->inverseTransformPoint(p);
    q = glm::inverse(parent_->rotation()) * q;
  }
  localPosition_ = p;
  localRotation_ = glm::normalize(q);
  markDirty();
}

void Transform::translate(Vec3 delta, bool selfSpace) {
  setPosition(position() + (selfSpace ? transformDirection(delta) : delta));
}

void Transform::rotate(Vec3 eulerDegrees, bool selfSpace) {
  const Quat r = fromEuler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world axes.
  setRotation(selfSpace ? rotation() * r : r * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat r = angleAxis(degrees, axis);
  // Turns the offset from the point and the object's orientation together: 180 degrees about Y
  // around the origin takes (1,0,0) to (-1,0,0).
  setPositionAndRotation(point + r * (position() - point), r * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  const Vec3 d = target - position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (glm::length(d) > 1e-9f) setRotation(lookRotation(d, worldUp));
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before the parent changes: afterwards these would be derived through the new parent.
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossyScale();
  detachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    if (parent_) {
      localPosition_ = parent_->inverseTransformPoint(wp);
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
      const Vec3 ps = parent_->lossyScale();
      // Divided per axis: world scale 6 under a parent scale of 2 stores 3. A zero parent axis
      // stores 0 instead of dividing by zero.
      localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  // Needed without keepWorld too, since unchanged local values under another parent give another
  // world pose.
  markDirty();
  owner_.onParentChanged();
}

Transform* Transform::find(std::string_view name) const {
  for (Transform* c : children_)
    if (c->owner_.name() == name) return c;
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

size_t Transform::siblingIndex() const {
  if (!parent_) return 0;
  const auto& sib = parent_->children_;
  return static_cast<size_t>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::setSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // The index counts positions after the removal and is clamped to the end: in a, b, c, moving a
  // to 1 gives b, a, c.
  sib.insert(sib.begin() + static_cast<long>(std::min(index, sib.size())), this);
}

}  // namespace engine
