/*
 * Turns one pointer's sideways movement into a per-frame steering value. While any touch exists
 * update uses touchEvent, otherwise mouseMove; both start a control with startContral, feed it
 * through contral and end it with cancleContral. A mouse control keeps contralFinger at -1, which
 * tells it apart from a finger's.
 */
#include "modes/worm/TouchControlWorm.h"

#include <cmath>

#include "engine/Scene.h"

void TouchControlWorm::awake() {
  switch (scene().input().platform()) {
    case engine::Platform::Android: myEquipment = EuipmentType::android; break;
    case engine::Platform::IPhone: myEquipment = EuipmentType::ios; break;
    default: myEquipment = EuipmentType::pc; break;
  }
}

// The edges count as inside: on a screen 1000 pixels wide, x from 100 to 900 is accepted.
bool TouchControlWorm::ifInTouchArea(float x, float y) const {
  const double w = scene().input().screenWidth(), hgt = scene().input().screenHeight();
  const double px = x, py = y;
  return px >= kAreaMargin * w && px <= (1.0 - kAreaMargin) * w && py >= kAreaMargin * hgt &&
         py <= (1.0 - kAreaMargin) * hgt;
}

void TouchControlWorm::startContral(engine::Vec2 at) {
  ifTouching = true;
  mouseStartPosition = at;
  LastMousePosition = at;
}

void TouchControlWorm::contral(float touchX, float touchY) {
  if (!ifTouching) return;
  const float delta = touchX - LastMousePosition.x;
  ThisMousePosition = engine::Vec2(touchX, touchY);
  LastMousePosition = ThisMousePosition;
  // The last position has already moved on, so small movements are dropped rather than added up:
  // three frames of 0.8 pixels each steer by 0.
  minusTwoDouchDistacne = std::abs(delta) > kDeadPixels ? delta : 0.f;
}

void TouchControlWorm::cancleContral() {
  contralFinger = -1;
  ifTouching = false;
  h = 0.f;
  v = 0.f;
  minusTwoDouchDistacne = 0.f;
}

bool TouchControlWorm::ifNoMyFigner() const {
  for (const engine::Touch& t : scene().input().touches())
    if (t.fingerId == contralFinger) return false;
  return true;
}

void TouchControlWorm::touchEvent() {
  for (const engine::Touch& t : scene().input().touches()) {
    if (t.phase == engine::TouchPhase::Began && ifInTouchArea(t.position.x, t.position.y) && contralFinger < 0) {
      contralFinger = t.fingerId;
      startContral(t.position);
    } else if (ifTouching && t.fingerId == contralFinger) {
      contral(t.position.x, t.position.y);
    }
    // Checked apart from the branches above, so a finger's final movement is read first and then
    // zeroed with the rest of the control.
    if (ifTouching && t.phase == engine::TouchPhase::Ended && t.fingerId == contralFinger) cancleContral();
  }
  // Covers a finger that left the list without an Ended phase being seen.
  if (ifTouching && ifNoMyFigner()) cancleContral();
}

void TouchControlWorm::mouseMove() {
  const engine::Input& in = scene().input();
  const engine::Vec2 at = in.mousePosition();
  if (in.mouseButton(0)) {
    if (in.mouseButtonDown(0) && ifInTouchArea(at.x, at.y)) startContral(at);
    // On the press frame startContral has just stored this same position, so the first value is 0
    // and not a jump from an old one.
    if (ifTouching && !in.mouseButtonUp(0)) contral(at.x, at.y);
  }
  if (in.mouseButtonUp(0) && ifTouching) cancleContral();
}

void TouchControlWorm::update() {
  if (scene().input().touchCount() > 0) {
    touchEvent();
    return;
  }
  // A controlling finger that vanished with no other touch left (the mouse path would never see it go).
  if (ifTouching && contralFinger >= 0) cancleContral();
  mouseMove();
}
