/*
 * Remembers the head's start pose and restores it for a new attempt.
 */
#include "modes/worm/SnakeHeadSegment.h"

#include "engine/GameObject.h"
#include "engine/physics/Rigidbody.h"

void SnakeHeadSegment::awake() {
  initPosition = transform().position();
  initQuaternion = transform().rotation();
  rgb = gameObject().getComponent<engine::Rigidbody>();
}

void SnakeHeadSegment::ResetLevel() {
  transform().setPositionAndRotation(initPosition, initQuaternion);
  if (engine::Rigidbody* rb = rgb.get()) {
    // A win flight leaves the head kinematic, and a kinematic body ignores velocities, so this
    // comes before they are cleared.
    rb->setIsKinematic(false);
    rb->setUseGravity(true);
    rb->setVelocity(engine::Vec3(0.f));
    rb->setAngularVelocity(engine::Vec3(0.f));
  }
}
