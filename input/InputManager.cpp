/*
 * Publishes itself in awake and scans the scene once in start, so a controller enabled later is
 * not picked up.
 */
#include "input/InputManager.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "input/InputPub.h"

InputManager* InputManager::singleton = nullptr;

void InputManager::awake() { singleton = this; }

void InputManager::onDestroy() {
  // A newer instance may already hold the pointer; only the current holder clears it.
  if (singleton == this) singleton = nullptr;
}

void InputManager::start() {
  const std::vector<InputPub*> found = scene().findObjectsOfType<InputPub>();
  int count = 0;
  for (InputPub* pub : found) {
    // Disabled controllers and those on inactive objects never overwrite the choice.
    if (!pub->enabled() || !pub->gameObject().activeSelf()) continue;
    inputPub = pub;
    ++count;
  }
  if (found.size() > 1) engine::log::error("InputPub >1 个=" + std::to_string(count));
}
