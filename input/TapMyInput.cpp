/*
 * Polls in update on top of the base's physics-step poll, so one frame can poll more than once.
 */
#include "input/TapMyInput.h"

TapMyInput* TapMyInput::singleton = nullptr;

void TapMyInput::awake() {
  InputPub::awake();
  singleton = this;
  controlTime = now();
}

void TapMyInput::update() { ListenInput(); }

void TapMyInput::onDestroy() {
  if (singleton == this) singleton = nullptr;
}
