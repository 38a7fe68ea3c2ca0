#pragma once
// The joint drive of a jointed creature: it keeps, per registered part, the part's body, its joint and
// the pose it started in, so that an agent can read the parts back and put them where they began. This
// is its smallest form: registering a part raises the body's turn-rate cap to kMaxAngularVelocity and
// gives the part a ground-contact sensor when it has none; nothing drives the joints yet.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class ConfigurableJoint;
class Joint;
class Rigidbody;

namespace agents {

/// Says whether its object touches a body tagged "Ground" (counted per contact, so two touching
/// pieces of ground and one lifting off still read as touching).
class GroundContactSensor : public Component {
 public:
  bool touchingGround() const { return contacts_ > 0; }
  void onCollisionEnter(const Collision& c) override;
  void onCollisionExit(const Collision& c) override;

 private:
  int contacts_ = 0;
};

/// One registered part, as it was when registered.
struct BodyPart {
  Handle<GameObject> object;
  Handle<Rigidbody> rb;
  Handle<Joint> joint;  // none for a part without a joint (a head)
  Handle<GroundContactSensor> groundContact;
  Vec3 startingPos{0.f};
  Quat startingRot{1.f, 0.f, 0.f, 0.f};
};

class JointDrive : public Component {
 public:
  /// Turn-rate cap given to every registered part's body, radians per second.
  static constexpr float kMaxAngularVelocity = 50.f;

  /// Registers `part` (once: a second call for the same object updates its record).
  void SetupBodyPart(GameObject& part);
  /// The record of `part`, or null when it was never registered.
  const BodyPart* Find(const GameObject& part) const;
  const std::vector<BodyPart>& Parts() const { return parts_; }

 private:
  std::vector<BodyPart> parts_;
};

}  // namespace agents
}  // namespace engine
