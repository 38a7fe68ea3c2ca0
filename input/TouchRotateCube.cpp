/*
 * Polls input every frame; the singleton pointer is cleared only by the instance it points to.
 */
#include "input/TouchRotateCube.h"

TouchRotateCube* TouchRotateCube::singleton = nullptr;

void TouchRotateCube::awake() {
  InputPub::awake();
  singleton = this;
}

void TouchRotateCube::update() { ListenInput(); }

void TouchRotateCube::onDestroy() {
  if (singleton == this) singleton = nullptr;
}
