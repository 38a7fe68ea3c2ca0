#pragma once
// Joints between the body on this object and a connected body (or the world when it has none).
//
// The joint holds the two bodies in the relative pose they have when it is built: when it is
// enabled, and again whenever the connected body is changed (to another body or to none). A joint
// needs a Rigidbody on its own object; it waits, doing nothing, while either body is out of the
// world. A connected body that is destroyed leaves the joint holding its own body to the world.
// Remove a joint by destroying (or disabling) the component.

#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace engine {

class Rigidbody;
class PhysicsWorld;

class Joint : public Component {
 public:
  Joint();
  ~Joint() override;

  Rigidbody* connectedBody() const { return connected_.get(); }
  /// Another body, or null for the world. Takes effect before the next step.
  void setConnectedBody(Rigidbody* body);
  /// Point the joint turns about, in the object's local space.
  Vec3 anchor() const { return anchor_; }
  void setAnchor(Vec3 local);
  /// Whether the two connected bodies still collide with each other (off by default).
  bool enableCollision() const { return enableCollision_; }
  void setEnableCollision(bool on);
  /// True while the joint acts in the world.
  bool active() const { return constraint_ != nullptr; }

  void onEnable() override;
  void onDisable() override;

 protected:
  /// The joint's frame in the object's local axes (anchor and orientation).
  virtual Quat frameRotation() const { return kIdentity; }
  virtual std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                            const btTransform& frameB) const = 0;
  void settingsChanged();

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btTypedConstraint> constraint_;
  Handle<Rigidbody> connected_;
  Rigidbody* builtOwn_ = nullptr;
  Rigidbody* builtConnected_ = nullptr;
  bool capture_ = true;  // take the frames from the current poses at the next build
  bool dirty_ = true;
  float frameOwn_[7] = {0, 0, 0, 0, 0, 0, 1};    // joint frame in the own object's frame (p, q)
  float frameOther_[7] = {0, 0, 0, 0, 0, 0, 1};  // in the connected object's frame, or the world's
  Vec3 anchor_{0.f};
  bool enableCollision_ = false;
};

/// Holds the two bodies rigidly together.
class FixedJoint : public Joint {
 protected:
  std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                    const btTransform& frameB) const override;
};

enum class ConfigurableJointMotion { Locked, Limited, Free };

/// Six degrees of freedom, each locked, limited or free, in the joint's frame: x along `axis`, y along
/// `secondaryAxis` (both in the object's local space), z completing them.
class ConfigurableJoint : public Joint {
 public:
  Vec3 axis() const { return axis_; }
  Vec3 secondaryAxis() const { return secondaryAxis_; }
  void setAxes(Vec3 axis, Vec3 secondaryAxis);
  /// Translation along joint axis i (0 = x, 1 = y, 2 = z).
  ConfigurableJointMotion linearMotion(int i) const { return linear_[axisIndex(i)]; }
  void setLinearMotion(int i, ConfigurableJointMotion m);
  void setLinearMotion(ConfigurableJointMotion x, ConfigurableJointMotion y, ConfigurableJointMotion z);
  /// Rotation about joint axis i.
  ConfigurableJointMotion angularMotion(int i) const { return angular_[axisIndex(i)]; }
  void setAngularMotion(int i, ConfigurableJointMotion m);
  void setAngularMotion(ConfigurableJointMotion x, ConfigurableJointMotion y, ConfigurableJointMotion z);
  /// Limited translation stays within +-limit of the built pose (units).
  float linearLimit() const { return linearLimit_; }
  void setLinearLimit(float units);
  /// Limited rotation about x stays within [low, high] degrees; about y and z within +-limit.
  void setAngularXLimits(float lowDegrees, float highDegrees);
  void setAngularYLimit(float degrees);
  void setAngularZLimit(float degrees);

 protected:
  Quat frameRotation() const override;
  std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                    const btTransform& frameB) const override;

 private:
  static int axisIndex(int i) { return i < 0 ? 0 : i > 2 ? 2 : i; }
  Vec3 axis_{1.f, 0.f, 0.f}, secondaryAxis_{0.f, 1.f, 0.f};
  ConfigurableJointMotion linear_[3] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                        ConfigurableJointMotion::Free};
  ConfigurableJointMotion angular_[3] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                         ConfigurableJointMotion::Free};
  float linearLimit_ = 0.f;
  float lowX_ = 0.f, highX_ = 0.f, limitY_ = 0.f, limitZ_ = 0.f;
};

}  // namespace engine
