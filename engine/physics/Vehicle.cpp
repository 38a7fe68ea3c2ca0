/*
 * Drives a car by running Bullet's raycast vehicle on the Rigidbody of the same object. Inputs
 * reach apply, from Move or from fixedUpdate when nobody drove; it builds the Bullet car on demand
 * through ensure and sets steering, engine force and brakes per wheel. The physics world then
 * advances the car as an action in its step, and lateUpdate copies the wheel poses to the visuals.
 * Suspension, friction and wheel settings are read only when the car is built, so later edits wait
 * for a rebuild, while force and steering limits are read on each apply.
 */
#include "engine/physics/Vehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

namespace {

/// Wheel rays see solid colliders only, never the car's own chassis.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
      Callback(const btVector3& f, const btVector3& t, const btCollisionObject* skip)
          : ClosestRayResultCallback(f, t), skip_(skip) {}
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Triggers have no contact response, so wheels pass through them. The chassis is skipped
        // because wheel rays can start inside it.
        if (o == skip_ || !o->hasContactResponse()) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
      }
      const btCollisionObject* skip_;
    } cb(from, to, &chassis_);
    world_.rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(cb.m_collisionObject);
    if (!body) return nullptr;  // the vehicle's solver needs a rigid body to push against
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    // A fraction of the ray from 0 to 1, not a distance.
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btRigidBody*>(body);
  }

 private:
  btDynamicsWorld& world_;
  const btCollisionObject& chassis_;
};

}  // namespace

Vehicle::Vehicle() = default;
Vehicle::~Vehicle() { removeFromWorld(); }

// Returns true when a car is ready to take inputs. On failure nothing is left half built, so the
// next apply simply tries again.
bool Vehicle::ensure() {
  if (vehicle_) {
    if (body_.get()) return true;
    removeFromWorld();  // the chassis went
    return false;
  }
  Rigidbody* rb = gameObject().getComponent<Rigidbody>();
  // An alone_ body is moved by the physics world itself and is not in Bullet's world, so an action
  // could not drive it.
  if (!rb || !rb->world_ || !rb->inBullet_ || rb->alone_ || wheels.empty()) return false;
  body_ = rb;
  world_ = rb->world_;
  btDiscreteDynamicsWorld& world = world_->bullet();
  btRigidBody& chassis = *rb->body_;
  // A sleeping chassis would not respond to engine force.
  chassis.setActivationState(DISABLE_DEACTIVATION);
  raycaster_ = std::make_unique<WheelRaycaster>(world, chassis);
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = suspensionStiffness;
  tuning.m_suspensionCompression = dampingCompression;
  tuning.m_suspensionDamping = dampingRelaxation;
  // Bullet wants centimetres here: 0.3 m becomes 30.
  tuning.m_maxSuspensionTravelCm = maxSuspensionTravel * 100.f;
  tuning.m_frictionSlip = frictionSlip;
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &chassis, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);  // right x, up y, forward z
  // Mounts are given in the object's axes; the chassis body's frame sits at its centre of mass.
  const btTransform toBody = chassis.getWorldTransform().inverse() *
                             bt::toBt(transform().position(), transform().rotation());
  // With the centre of mass at (0, -0.5, 0), a mount at (0.8, 0, 1.2) becomes (0.8, 0.5, 1.2) in
  // the body's frame. Bullet's wheel indices follow the order of this list, which lateUpdate
  // relies on.
  for (const VehicleWheel& w : wheels) {
    btWheelInfo& info = vehicle_->addWheel(toBody * bt::toBt(w.mount), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                           suspensionRestLength, w.radius, tuning, w.front);
    info.m_rollInfluence = rollInfluence;
  }
  // The world keeps a bare pointer, so removeAction must come before the vehicle is freed.
  world.addAction(vehicle_.get());
  return true;
}

// May be called repeatedly. The vehicle goes before the raycaster it points to.
void Vehicle::removeFromWorld() {
  if (!vehicle_) return;
  // The chassis may already be gone (destroyed with its object before this component): the world
  // still holds the car and must let go of it before its next step.
  if (world_) world_->bullet().removeAction(vehicle_.get());
  world_ = nullptr;
  vehicle_.reset();
  raycaster_.reset();
  body_ = nullptr;
}

void Vehicle::apply(float steering, float accel, float footbrake, float handbrake) {
  if (!ensure()) return;
  // clamp would let NaN through, so a value that is not finite counts as no input.
  steering = std::isfinite(steering) ? std::clamp(steering, -1.f, 1.f) : 0.f;
  accel = std::isfinite(accel) ? std::clamp(accel, 0.f, 1.f) : 0.f;
  footbrake = std::isfinite(footbrake) ? std::clamp(footbrake, -1.f, 0.f) : 0.f;
  handbrake = std::isfinite(handbrake) ? std::clamp(handbrake, 0.f, 1.f) : 0.f;
  const float steer = steering * maxSteerAngle * 3.14159265f / 180.f;
  float drive = accel * maxMotorForce, brake = 0.f;
  // footbrake runs from -1 to 0 and does two jobs. At -0.5 it gives half of maxBrakeForce while
  // rolling forward above reverseBelowSpeed; otherwise it subtracts half of maxReverseForce from
  // the drive.
  if (footbrake < 0.f) {
    if (forwardSpeed() > reverseBelowSpeed) brake = -footbrake * maxBrakeForce;
    else drive += footbrake * maxReverseForce;
  }
  // The drive force goes to each wheel in full, so four wheels at 1000 push with 4000 together.
  // Only front wheels steer, and only rear wheels take the handbrake, on top of the foot brake.
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    const bool front = vehicle_->getWheelInfo(i).m_bIsFrontWheel;
    vehicle_->setSteeringValue(front ? steer : 0.f, i);
    vehicle_->applyEngineForce(drive, i);
    vehicle_->setBrake(brake + (front ? 0.f : handbrake * maxBrakeForce), i);
  }
}

void Vehicle::Move(float steering, float accel, float footbrake, float handbrake) {
  apply(steering, accel, footbrake, handbrake);
  moved_ = true;
}

// Bullet holds the last engine force and brake until they are replaced, so they must be zeroed
// when Move was not called since the previous fixedUpdate. This also builds the car before anyone
// drives it.
void Vehicle::fixedUpdate() {
  // A step without a driver's inputs coasts.
  if (!moved_) apply(0.f, 0.f, 0.f, 0.f);
  moved_ = false;
}

// Negative when rolling backwards, and 0 until ensure has found a chassis.
float Vehicle::forwardSpeed() const {
  const Rigidbody* rb = body_.get();
  if (!rb) return 0.f;
  return glm::dot(rb->velocity(), transform().forward());
}

int Vehicle::wheelsOnGround() const {
  if (!vehicle_) return 0;
  int n = 0;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) n += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact;
  return n;
}

// Reads the first front wheel and converts back to degrees; 0 when there is no car or no front
// wheel.
float Vehicle::steerAngle() const {
  if (!vehicle_ || vehicle_->getNumWheels() == 0) return 0.f;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i)
    if (vehicle_->getWheelInfo(i).m_bIsFrontWheel) return vehicle_->getSteeringValue(i) * 180.f / 3.14159265f;
  return 0.f;
}

void Vehicle::lateUpdate() {
  if (!vehicle_ || !body_.get()) return;
  // The wheel list can change after the car was built, so both counts bound the loop.
  for (int i = 0; i < vehicle_->getNumWheels() && i < static_cast<int>(wheels.size()); ++i) {
    GameObject* visual = wheels[static_cast<size_t>(i)].visual.get();
    if (!visual) continue;
    // Working out the pose forgets whether the wheel touched the ground: keep that for the queries.
    btWheelInfo& info = vehicle_->getWheelInfo(i);
    const bool contact = info.m_raycastInfo.m_isInContact;
    vehicle_->updateWheelTransform(i, true);
    info.m_raycastInfo.m_isInContact = contact;
    const btTransform& t = info.m_worldTransform;
    visual->transform().setPositionAndRotation(bt::fromBt(t.getOrigin()), bt::fromBt(t.getRotation()));
  }
}

// Once enabled again, the next apply builds a new car from the current settings.
void Vehicle::onDisable() { removeFromWorld(); }
void Vehicle::onDestroy() { removeFromWorld(); }

}  // namespace engine
