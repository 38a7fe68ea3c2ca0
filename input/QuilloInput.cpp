/*
 * Runs the base setup, then sets controlTime to now, so tap-to-start begins unlocked.
 */
#include "input/QuilloInput.h"

#include "engine/Scene.h"

void QuilloInput::awake() {
  InputPub::awake();
  controlTime = now();
}
