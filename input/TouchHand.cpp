/*
 * Listens for input in the update and acts on touchPhase in the late update; phases other than
 * Began and Canceled leave the hand as it is.
 */
#include "input/TouchHand.h"

TouchHand* TouchHand::singleton = nullptr;

void TouchHand::awake() {
  InputPub::awake();
  singleton = this;
  controlTime = now();
  ifTapGame = false;
}

void TouchHand::update() { ListenInput(); }

void TouchHand::lateUpdate() {
  if (!hand) return;
  if (touchPhase == engine::TouchPhase::Canceled)
    hand->OpenHand();
  else if (touchPhase == engine::TouchPhase::Began)
    hand->CloseHand();
}

void TouchHand::onDestroy() {
  if (singleton == this) singleton = nullptr;
}
