#include "input/PlayerTouchInput.h"

#include "engine/Scene.h"

void PlayerTouchInput::awake() {
  switch (scene().input().platform()) {
    case engine::Platform::Android: myEquipment = EuipmentType::android; break;
    case engine::Platform::IPhone: myEquipment = EuipmentType::ios; break;
    default: myEquipment = EuipmentType::pc; break;
  }
}

bool PlayerTouchInput::inArea(engine::Vec2 p) const {
  const engine::Vec2 s = scene().input().screenSize();
  return p.x >= kAreaMin * s.x && p.x <= kAreaMax * s.x && p.y >= kAreaMin * s.y && p.y <= kAreaMax * s.y;
}

void PlayerTouchInput::release() {
  contralFinger = -1;
  ifTouching = false;
  h = 0.f;
  v = 0.f;
}

void PlayerTouchInput::Steer(engine::Vec2 p) {
  engine::Vec2 d = p - mouseStartPosition;
  if (glm::dot(d, d) < 1e-10f) return;
  const float len = glm::length(d);
  if (len > kMaxAnchorDistance) {
    // The anchor moves toward the finger in 0.1-pixel steps until it is within reach; done in one
    // go, it lands on the first step inside the 80-pixel circle.
    const engine::Vec2 dir = d / len;
    const float steps = std::ceil((len - kMaxAnchorDistance) / kAnchorStep);
    mouseStartPosition += dir * (steps * kAnchorStep);
  }
  h = p.x - mouseStartPosition.x > 0.f ? 1.f : -1.f;
  v = p.y - mouseStartPosition.y > 0.f ? 1.f : -1.f;
}

void PlayerTouchInput::update() {
  const engine::Input& in = scene().input();
  if (in.touchCount() > 0) {
    bool controllerSeen = false;
    for (const engine::Touch& t : in.touches()) {
      if (t.fingerId == contralFinger) controllerSeen = true;
      if (t.phase == engine::TouchPhase::Began && contralFinger < 0 && inArea(t.position)) {
        contralFinger = t.fingerId;
        ifTouching = true;
        mouseStartPosition = t.position;
        controllerSeen = true;
      } else if (ifTouching && t.fingerId == contralFinger) {
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled)
          release();
        else
          Steer(t.position);
      }
    }
    if (ifTouching && !controllerSeen) release();
    return;
  }
  // A touch-controlled stick whose finger vanished without an end lets go.
  if (contralFinger >= 0) release();
  // Mouse: the left button stands in for the finger.
  if (in.mouseButton(0)) {
    if (in.mouseButtonDown(0) && inArea(in.mousePosition())) {
      ifTouching = true;
      mouseStartPosition = in.mousePosition();
    }
    if (ifTouching && !in.mouseButtonUp(0)) Steer(in.mousePosition());
  }
  if (in.mouseButtonUp(0) && ifTouching) release();
}
