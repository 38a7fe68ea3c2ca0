/*
 * Builds a swipe from its two ends: startSwipe stores the start and raises h and v, endSwipe
 * stores the end and updates touchDirect. Movement in between is not read. The input pair outlives
 * the release, until ResetHV clears it.
 */
#include "input/TouchControl.h"

#include "common/MyMath.h"
#include "engine/Scene.h"

namespace {
EuipmentType equipmentOf(engine::Platform p) {
  switch (p) {
    case engine::Platform::Android: return EuipmentType::android;
    case engine::Platform::IPhone: return EuipmentType::ios;
    default: return EuipmentType::pc;
  }
}
}  // namespace

void TouchControl::awake() {
  myEquipment = equipmentOf(scene().input().platform());
  controlTime = scene().clock().time();
}

void TouchControl::ResetHV() {
  // A reset during a held swipe does nothing, so the pair keeps being reported until a reset after
  // the release.
  if (ifTouching) return;
  h = 0.f;
  v = 0.f;
}

EDirect TouchControl::DirectOf(engine::Vec2 start, engine::Vec2 end, EDirect previous) {
  if (glm::distance(start, end) <= kMinSwipeLength) return previous;
  const double angle = PelunControl::MyMath::AngleFromTo(start, end);
  // Right spans the wrap at zero, hence the "or": 350 and 10 both land here. After that 100 gives
  // Up, 200 Left and 300 Down, and a boundary such as 45 belongs to the next sector.
  if (angle >= 315.0 || angle < 45.0) return EDirect::Right;
  if (angle < 135.0) return EDirect::Up;
  if (angle < 225.0) return EDirect::Left;
  return EDirect::Down;
}

void TouchControl::update() {
  const engine::Input& in = scene().input();
  if (in.touchCount() > 0) {
    const float w = in.screenWidth(), ht = in.screenHeight();
    for (const engine::Touch& t : in.touches()) {
      const engine::Vec2 p = t.position;
      if (t.phase == engine::TouchPhase::Began) {
        // On a 1000 by 2000 screen a touch must begin with x from 100 to 990 and y from 200 to
        // 1840.
        if (p.x >= kAreaLeft * w && p.x <= kAreaRight * w && p.y >= kAreaBottom * ht && p.y <= kAreaTop * ht)
          startSwipe(p);
      } else if (t.phase == engine::TouchPhase::Ended) {
        // The finger's own last position: that is where the swipe ended on a phone.
        endSwipe(p);
      }
    }
    return;
  }
  if (in.mouseButton(0) && in.mouseButtonDown(0)) startSwipe(in.mousePosition());
  if (in.mouseButtonUp(0)) endSwipe(in.mousePosition());
}

void TouchControl::startSwipe(engine::Vec2 p) {
  ifTouching = true;
  mouseStartPosition = p;
  // Inside the touch area both coordinates are positive, so a touch reports (1, 1).
  h = p.x > 0.f ? 1.f : 0.f;
  v = p.y > 0.f ? 1.f : 0.f;
}

void TouchControl::endSwipe(engine::Vec2 e) {
  mouseEndPosition = e;
  touchDirect = DirectOf(mouseStartPosition, e, touchDirect);
  ifTouching = false;
  contralFinger = -1;
}
