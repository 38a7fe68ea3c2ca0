/*
 * Filters trigger arrivals by rigidbody and answers a match with the cue, the win and then the
 * named actions in list order.
 */
#include "race/SimpleTrigger.h"

#include "core/AudioManager.h"
#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void SimpleTrigger::onTriggerEnter(engine::Collider& other) {
  engine::Rigidbody* body = triggerBody.get();
  // Without the null test, an unset body would match colliders that have no rigidbody.
  if (!body || other.attachedRigidbody() != body) return;
  if (AudioManager::singleton) AudioManager::singleton->PlayFireWorks();
  if (GameStatusManager::singleton) GameStatusManager::singleton->GameWin();
  for (const std::string& action : onTriggerEnterActions) scene().runAction(action);
}
