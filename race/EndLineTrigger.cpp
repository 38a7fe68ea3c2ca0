/*
 * Links a trigger volume to a win sequence: start looks up the runner's character once, and the
 * first matching contact plays the cue, tells the character and then runs the named actions in
 * list order.
 */
#include "race/EndLineTrigger.h"

#include "core/AudioManager.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "modes/collectslice/CubePlayerAcard.h"
#include "modes/pushbounce/PlayerParent.h"

void EndLineTrigger::start() {
  engine::Transform* parent = transform().parent();
  // With no parent, the search begins at the trigger's own object.
  engine::GameObject& root = parent ? parent->gameObject() : gameObject();
  PlayerParent* holder = root.getComponentInChildren<PlayerParent>();
  playerParent = holder;
  if (holder) cubePlayerAcard = holder->gameObject().getComponentInChildren<CubePlayerAcard>();
}

void EndLineTrigger::onTriggerEnter(engine::Collider& other) {
  engine::Rigidbody* body = triggerBody.get();
  if (ifWin || !body || other.attachedRigidbody() != body) return;
  // Set before the calls below, so an entry that arrives while they run is turned away.
  ifWin = true;
  if (AudioManager::singleton) AudioManager::singleton->PlayFireWorks();
  if (CubePlayerAcard* character = cubePlayerAcard.get()) character->WinDeal();
  for (const std::string& action : onTriggerEnterActions) scene().runAction(action);
}
