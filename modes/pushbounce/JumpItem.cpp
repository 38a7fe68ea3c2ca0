#include "modes/pushbounce/JumpItem.h"

#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void JumpItem::onTriggerEnter(engine::Collider& other) {
  engine::Rigidbody* body = triggerBody.get();
  if (used_ || !body || other.attachedRigidbody() != body) return;
  // Once: the object is still listed for the rest of this frame.
  used_ = true;
  for (const std::string& action : onTriggerEnterActions) scene().runAction(action);
  scene().destroy(&gameObject());
}
