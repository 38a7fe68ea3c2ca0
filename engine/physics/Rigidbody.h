#pragma once
// A rigid body: makes its object (and the colliders on it and on descendants without a body of
// their own) move under forces, gravity and contacts.
//
// The physics world owns the simulation; the body's object transform is written back after every
// physics step. A script that writes the transform (position, rotation, scale or parent) teleports
// the body before the next step: its pose, its interpolation pose and its cached contact pairs are
// reset, while its velocity is kept (set it yourself when the teleport should stop it). A kinematic
// body moved by script or by movePosition / moveRotation gets the velocity of that move, so it pushes
// the bodies it meets.
//
// Units: metres, kilograms, seconds, radians per second for angular velocity.
// Defaults: mass 1, gravity on, drag 0, angular drag 0.05, max angular velocity 7, never sleeps,
// continuous collision detection on (fast bodies do not pass through thin walls).

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsTag.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;

/// How addForce / addTorque values act. Every mode accumulates and is applied in the next physics
/// step, after that step's per-physics-step hooks ran: a knock-back added in a trigger callback adds
/// to the velocity a motor sets in the next step instead of being overwritten by it. velocity()
/// shows the change only after that step. setVelocity / setAngularVelocity act at once.
enum class ForceMode {
  Force,          ///< newtons, spread over the next physics step (dv = F / m * dt)
  Acceleration,   ///< units/s^2 over the next physics step, mass ignored (dv = a * dt)
  Impulse,        ///< newton-seconds, added at the next physics step (dv = J / m)
  VelocityChange  ///< units/s, added at the next physics step, mass ignored (dv = v)
};

/// Axes a body may not move along or turn about (world axes). Combine with |.
namespace RigidbodyConstraints {
inline constexpr uint8_t None = 0;
inline constexpr uint8_t FreezePositionX = 1, FreezePositionY = 2, FreezePositionZ = 4;
inline constexpr uint8_t FreezePosition = 7;
inline constexpr uint8_t FreezeRotationX = 8, FreezeRotationY = 16, FreezeRotationZ = 32;
inline constexpr uint8_t FreezeRotation = 56;
inline constexpr uint8_t FreezeAll = 63;
}  // namespace RigidbodyConstraints

enum class CollisionDetectionMode { Discrete, Continuous };

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  /// Bodies alive in the whole process, every scene's together (soak checks across scene changes).
  static int liveCount() { return live_.load(std::memory_order_relaxed); }

  // --- Settings ---
  float mass() const { return mass_; }
  void setMass(float kg);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  void setIsKinematic(bool on);
  /// Linear drag: each step the velocity is scaled by (1 - drag * dt), never below 0.
  float drag() const { return drag_; }
  void setDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  /// Frozen axes (RigidbodyConstraints bits). Script-set velocities obey them too.
  uint8_t constraints() const { return constraints_; }
  void setConstraints(uint8_t c);
  bool freezeRotation() const { return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation; }
  void setFreezeRotation(bool on);
  /// Centre of mass in the object's local axes (world units, from its origin). Until set, it is the
  /// volume-weighted centre of the body's colliders. May be set every frame.
  Vec3 centerOfMass() const;
  void setCenterOfMass(Vec3 local);
  void resetCenterOfMass();
  Vec3 worldCenterOfMass() const;
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void setMaxAngularVelocity(float radPerSecond);
  /// Off by default: the body never falls asleep.
  bool sleepAllowed() const { return sleepAllowed_; }
  void setSleepAllowed(bool on);
  bool isSleeping() const;
  void wakeUp();
  CollisionDetectionMode collisionDetectionMode() const { return ccd_; }
  void setCollisionDetectionMode(CollisionDetectionMode m);

  // --- State ---
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);
  /// Pose of the body's object as the physics world holds it.
  Vec3 position() const;
  Quat rotation() const;
  /// Teleports (like writing the transform).
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  /// Kinematic: moves to the pose during the next step, pushing what it meets. Dynamic: teleports.
  void movePosition(Vec3 p);
  void moveRotation(Quat q);
  /// Velocity of a world point moving with the body.
  Vec3 getPointVelocity(Vec3 worldPoint) const;

  // --- Forces (ignored on kinematic bodies; all wait for the next physics step, see ForceMode) ---
  void addForce(Vec3 f, ForceMode mode = ForceMode::Force);
  void addRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
  /// Force applied at a world point: also turns the body.
  void addForceAtPosition(Vec3 f, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 t, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);

  void onEnable() override;
  void onDisable() override;

 private:
  static inline std::atomic<int> live_{0};
  friend class PhysicsWorld;
  friend class Joint;
  friend class Vehicle;
  void applyFactors();
  void applyDamping();
  void applyGravity();
  Vec3 linearFactor() const;
  Vec3 angularFactor() const;

  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  PhysicsTag tag_;
  PhysicsWorld* world_ = nullptr;
  std::vector<Collider*> colliders_;  // solid and trigger colliders that move with this body
  std::vector<Collider*> tracked_;    // those on descendants or with a world object of their own
  bool inBullet_ = false;  // simulated by its world (in Bullet's world unless alone_)
  // No volume, no joint, not kinematic: it meets nothing, so the world moves it itself instead of
  // Bullet (whose broad phase would refresh its bounds every step for nothing).
  bool alone_ = false;
  bool pending_ = false;
  bool kinematicMoved_ = false;  // movePosition / moveRotation target set for the next step
  bool comSet_ = false;
  Vec3 com_{0.f};                // centre of mass in the object's local axes
  // Changes waiting for the next physics step: velocity changes (acceleration and velocity-change
  // modes) and impulses (world axes; the angular one about the centre of mass).
  Vec3 pendingDv_{0.f}, pendingDw_{0.f};
  Vec3 pendingImpulse_{0.f}, pendingAngularImpulse_{0.f};
  void applyPending();
  void clearPending();
  Vec3 preStepVelocity_{0.f};
  uint64_t seenVersion_ = 0;
  int seenLayer_ = -1;
  float mass_ = 1.f;
  float drag_ = 0.f, angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7.f;
  float minExtent_ = 0.5f;  // smallest half extent of its solid colliders (continuous detection)
  uint8_t constraints_ = 0;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool sleepAllowed_ = false;
  CollisionDetectionMode ccd_ = CollisionDetectionMode::Continuous;
};

}  // namespace engine
