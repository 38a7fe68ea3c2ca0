#pragma once
// A car on the physics world: the Rigidbody on the same object is the chassis, each wheel a ray cast
// down from its mount with a sprung suspension and tyre friction (Bullet's raycast vehicle). Wheel
// objects, when given, follow their wheel's pose (steering and spin included) every frame.
//
// The driver calls Move once per physics step, before the step:
//   steering  -1 (full left) .. 1 (full right), turning the front wheels by up to maxSteerAngle;
//   accel     0 .. 1, drive force forward (the chassis's +z), maxMotorForce at 1;
//   footbrake -1 .. 0: brakes while the car still runs forward, then drives it backwards;
//   handbrake 0 .. 1, brakes the rear wheels.
// Out-of-range inputs are clamped; inputs not repeated fall back to zero at the next step.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

class btRaycastVehicle;
class btVehicleRaycaster;

namespace engine {

class GameObject;
class PhysicsWorld;
class Rigidbody;

struct VehicleWheel {
  /// Mount point in the chassis object's local axes (the suspension hangs down from here).
  Vec3 mount{0.f};
  float radius = 0.4f;
  /// Steered wheel (front) or braked by the hand brake (rear).
  bool front = false;
  /// Drawn wheel that follows the wheel's pose; may be null.
  Handle<GameObject> visual;
};

class Vehicle : public Component {
 public:
  std::vector<VehicleWheel> wheels;
  /// Suspension length at rest and its travel, world units.
  float suspensionRestLength = 0.35f;
  float maxSuspensionTravel = 0.3f;
  /// Spring and dampers, per unit of chassis mass.
  float suspensionStiffness = 30.f;
  float dampingRelaxation = 4.f;
  float dampingCompression = 4.4f;
  /// Tyre grip (Bullet's friction slip) and how much the body rolls in turns (0 = none).
  float frictionSlip = 2.5f;
  float rollInfluence = 0.1f;
  /// Largest steering angle, degrees; drive and brake forces at full input, newtons (per driven or
  /// braked wheel).
  float maxSteerAngle = 30.f;
  float maxMotorForce = 600.f;
  float maxReverseForce = 300.f;
  float maxBrakeForce = 60.f;
  /// Below this forward speed (units/s) a negative foot brake drives backwards instead of braking.
  float reverseBelowSpeed = 0.3f;

  Vehicle();
  ~Vehicle() override;

  /// This step's driver inputs (see the file comment).
  void Move(float steering, float accel, float footbrake, float handbrake);
  /// Speed along the chassis's forward axis, units/s (negative backwards).
  float forwardSpeed() const;
  /// Wheels whose ray touches something.
  int wheelsOnGround() const;
  /// The current steering angle of the front wheels, degrees.
  float steerAngle() const;

  void fixedUpdate() override;
  void lateUpdate() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  bool ensure();
  void removeFromWorld();
  void apply(float steering, float accel, float footbrake, float handbrake);

  Handle<Rigidbody> body_;
  PhysicsWorld* world_ = nullptr;  // the world the car was added to (it outlives every component)
  std::unique_ptr<btVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  bool moved_ = false;  // Move was called since the last step
};

}  // namespace engine
