/*
 * Remembers the parts of a jointed creature and counts each part's contacts with the ground.
 * SetupBodyPart builds a whole record from the part as it stands, and Find returns a pointer into
 * parts_, which a later registration can move.
 */
#include "engine/agents/JointDrive.h"

#include "engine/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace engine::agents {

void GroundContactSensor::onCollisionEnter(const Collision& c) {
  if (c.gameObject && c.gameObject->compareTag("Ground")) ++contacts_;
}

void GroundContactSensor::onCollisionExit(const Collision& c) {
  // The check for a positive count keeps an exit without a counted enter from driving it below
  // zero.
  if (c.gameObject && c.gameObject->compareTag("Ground") && contacts_ > 0) --contacts_;
}

void JointDrive::SetupBodyPart(GameObject& part) {
  BodyPart record;
  record.object = &part;
  record.rb = part.getComponent<Rigidbody>();
  record.joint = part.getComponent<Joint>();
  record.startingPos = part.transform().position();
  record.startingRot = part.transform().rotation();
  if (Rigidbody* rb = record.rb.get()) rb->setMaxAngularVelocity(kMaxAngularVelocity);
  GroundContactSensor* sensor = part.getComponent<GroundContactSensor>();
  record.groundContact = sensor ? sensor : part.addComponent<GroundContactSensor>();
  for (BodyPart& p : parts_)
    if (p.object.get() == &part) {
      // Registering again also replaces the starting pose with the part's current one.
      p = record;
      return;
    }
  parts_.push_back(record);
}

const BodyPart* JointDrive::Find(const GameObject& part) const {
  for (const BodyPart& p : parts_)
    if (p.object.get() == &part) return &p;
  return nullptr;
}

}  // namespace engine::agents
