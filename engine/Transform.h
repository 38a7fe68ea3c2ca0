#pragma once
// Position, rotation and scale of a GameObject, and its place in the object tree.
//
// Local values are stored; world values are derived through the parents and cached until a write
// to this transform or one of its ancestors. `version()` changes whenever the world pose changes,
// which is how the physics layer notices that a script moved an object.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  // Local values (relative to the parent).
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalScale(Vec3 s);
  Vec3 localEulerAngles() const { return toEuler(localRotation_); }
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(fromEuler(degrees)); }

  // World values.
  Vec3 position() const;
  Quat rotation() const;
  /// World scale, ignoring any shear from rotated parents.
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setPositionAndRotation(Vec3 p, Quat q);
  Vec3 eulerAngles() const { return toEuler(rotation()); }
  void setEulerAngles(Vec3 degrees) { setRotation(fromEuler(degrees)); }

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  void setForward(Vec3 f) { setRotation(lookRotation(f)); }

  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
  Vec3 transformPoint(Vec3 p) const { return Vec3(localToWorld() * Vec4(p, 1.f)); }
  Vec3 inverseTransformPoint(Vec3 p) const { return Vec3(worldToLocal() * Vec4(p, 1.f)); }
  /// Direction from local to world: rotation only.
  Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 inverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }
  /// Vector from local to world: rotation and scale.
  Vec3 transformVector(Vec3 v) const { return Vec3(localToWorld() * Vec4(v, 0.f)); }

  /// Moves by `delta` in world axes, or in the object's own axes when `selfSpace`.
  void translate(Vec3 delta, bool selfSpace = false);
  /// Rotates by Euler degrees in world axes, or in the object's own axes when `selfSpace`.
  void rotate(Vec3 eulerDegrees, bool selfSpace = true);
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  void lookAt(Vec3 target, Vec3 worldUp = kUp);

  // Hierarchy.
  Transform* parent() const { return parent_; }
  /// Re-parents; with `keepWorld` the world pose is kept, otherwise the local values are.
  void setParent(Transform* parent, bool keepWorld = true);
  size_t childCount() const { return children_.size(); }
  Transform* child(size_t i) const { return children_[i]; }
  const std::vector<Transform*>& children() const { return children_; }
  /// Direct child by object name, or null.
  Transform* find(std::string_view name) const;
  Transform* root();
  bool isChildOf(const Transform& other) const;
  size_t siblingIndex() const;
  void setSiblingIndex(size_t index);

  /// Changes whenever the world pose of this transform changes.
  uint64_t version() const { return version_; }

 private:
  friend class Scene;
  void markDirty();
  void detachFromParent();

  GameObject& owner_;
  Vec3 localPosition_{0.f};
  Quat localRotation_{1.f, 0.f, 0.f, 0.f};
  Vec3 localScale_{1.f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Mat4 world_{1.f};
  mutable bool worldDirty_ = true;
  // The world rotation, cached like the matrix (read every frame by cameras, racers and rays).
  mutable Quat worldRotation_{1.f, 0.f, 0.f, 0.f};
  mutable bool rotationDirty_ = true;
  uint64_t version_ = 1;
};

}  // namespace engine
