/*
 * Snaps the club onto the body it hangs on and then joins the two; with no hold set it does
 * nothing.
 */
#include "modes/wallmelee/BaseBallWeapon.h"

#include "engine/GameObject.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

void BaseBallWeapon::awake() { Hold(); }

void BaseBallWeapon::Hold() {
  engine::Rigidbody* hold = startPositionRigidbody.get();
  if (!hold) return;
  const engine::Transform& at = hold->gameObject().transform();
  transform().setPositionAndRotation(at.position(), at.rotation());
  // The club's own body takes the same pose as the transform, so the two agree before the joint
  // connects.
  if (auto* own = gameObject().getComponent<engine::Rigidbody>()) {
    own->setPosition(at.position());
    own->setRotation(at.rotation());
  }
  if (auto* joint = gameObject().getComponent<engine::ConfigurableJoint>()) joint->setConnectedBody(hold);
}
