#pragma once
// Collider components: box, sphere, capsule and convex mesh volumes.
//
// A collider belongs to the nearest Rigidbody on its object or an ancestor (active and enabled);
// with none above it is static, and follows its object's transform when a script moves it (it then
// pushes bodies it meets like a kinematic body would). Sizes are in the object's local units: the
// object's world scale (absolute values) scales them. A trigger volume reports onTriggerEnter / Stay /
// Exit instead of colliding. Disabling the component or deactivating its object takes it out of the
// world (reporting exits to the other side); enabling it puts it back.
//
// Settings may be changed at any time; the change reaches the physics world before the next step or
// query.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsTag.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;

/// How two materials' values combine: the higher of the two modes wins
/// (Average < Minimum < Multiply < Maximum).
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

/// Surface friction and bounce of a collider.
struct PhysicMaterial {
  /// Kept for settings; the solver uses one friction coefficient, the dynamic one.
  float staticFriction = 0.6f;
  float dynamicFriction = 0.6f;
  /// 0 = no bounce, 1 = keeps all its speed (only above 2 units/s of impact speed).
  float bounciness = 0.f;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool on);
  /// Offset of the volume's centre in the object's local space (scaled with the object).
  Vec3 center() const { return center_; }
  void setCenter(Vec3 c);
  const PhysicMaterial& material() const { return material_; }
  void setMaterial(const PhysicMaterial& m);

  /// The body this collider moves with, or null when it is static (or not in the world).
  Rigidbody* attachedRigidbody() const { return owner_; }
  /// True while the collider is part of the physics world.
  bool inWorld() const { return world_ != nullptr; }
  /// Order in which colliders first joined the world (stable across runs; orders events and results).
  uint32_t id() const { return id_; }
  /// World-space axis-aligned bounds (min, max) of the volume as the world last saw it.
  std::pair<Vec3, Vec3> bounds() const;

  void onEnable() override;
  void onDisable() override;

 protected:
  /// Builds the volume at the object's absolute world scale.
  virtual std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const = 0;
  /// Volume at that scale (for spreading a body's mass).
  virtual float volume(Vec3 scale) const = 0;
  /// A size setting changed: the volume is rebuilt before the next step.
  void shapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  PhysicsWorld* world_ = nullptr;  // set while registered
  Rigidbody* owner_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionShape> wrapper_;   // one-child compound for an offset static volume
  std::unique_ptr<btCollisionObject> own_;      // static volume or trigger: its own world object
  PhysicsTag tag_;
  bool ownInWorld_ = false;
  bool ownKinematic_ = false;  // static volume moved by script: shown to the solver as kinematic
  bool pending_ = false;       // waiting to be (re)attached
  uint32_t id_ = 0;            // creation order, for stable event order
  int pairCount_ = 0;          // contacts and overlaps currently reported
  uint64_t seenVersion_ = 0;
  Vec3 builtScale_{1.f};
  int seenLayer_ = -1;
  float relPose_[7] = {0, 0, 0, 0, 0, 0, 1};  // pose in the owner's mass frame (p, q)
  bool isTrigger_ = false;
  Vec3 center_{0.f};
  PhysicMaterial material_;
};

/// A box of `size` (full edge lengths) around `center`.
class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec3 size = Vec3(1.f)) : size_(size) {}
  Vec3 size() const { return size_; }
  void setSize(Vec3 s);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  float volume(Vec3 scale) const override;

 private:
  Vec3 size_;
};

/// A sphere; the largest axis of the object's scale scales the radius.
class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f) : radius_(radius) {}
  float radius() const { return radius_; }
  void setRadius(float r);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  float volume(Vec3 scale) const override;

 private:
  float radius_;
};

/// A capsule along local axis `direction` (0 = x, 1 = y, 2 = z); `height` includes both caps.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider(float radius = 0.5f, float height = 2.f, int direction = 1)
      : radius_(radius), height_(height), direction_(direction) {}
  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }
  void setRadius(float r);
  void setHeight(float h);
  void setDirection(int axis);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  float volume(Vec3 scale) const override;

 private:
  float radius_, height_;
  int direction_;
};

/// The convex hull of a set of local points (a mesh's vertices).
class MeshCollider : public Collider {
 public:
  explicit MeshCollider(std::vector<Vec3> points = {}) : points_(std::move(points)) {}
  const std::vector<Vec3>& points() const { return points_; }
  void setPoints(std::vector<Vec3> points);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  float volume(Vec3 scale) const override;

 private:
  std::vector<Vec3> points_;
};

}  // namespace engine
