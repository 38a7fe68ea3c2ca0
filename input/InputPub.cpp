/*
 * Each poll drives one gesture through startContral, contral and Reset, whether the source is
 * touch or mouse. A beginning press passes through IfTapStart first, which may spend it on
 * starting the game. Reset both returns the gesture to idle and rewrites controlTime, so ending a
 * gesture and locking tap-to-start share one path.
 */
#include "input/InputPub.h"

#include <cmath>

#include "core/GameStatusManager.h"
#include "core/TapStartShow.h"
#include "engine/Scene.h"

std::function<void(engine::Vec2)> InputPub::startInputAction;

using engine::TouchPhase;

void InputPub::awake() { SetupEquipmentType(); }

void InputPub::fixedUpdate() { ListenInput(); }

float InputPub::now() const { return scene().clock().time(); }

void InputPub::ListenInput() {
  if (scene().input().touchCount() > 0)
    touchEvent();
  else
    mouseMove();
}

void InputPub::touchEvent() {
  const engine::Input& in = scene().input();
  for (int i = 0; i < in.touchCount(); ++i) {
    const engine::Touch t = in.touch(i);  // copied: a tap-to-start may change what the scene holds
    if (t.phase == TouchPhase::Began) {
      contralFinger = t.fingerId;
      startContral(t.position);
    } else if (ifTouching) {
      // Finger ids are not compared: every touch that is not beginning feeds the gesture.
      contral(t.position.x, t.position.y);
      // An ending touch has just been fed through contral, so its last position is stored; Reset
      // leaves the positions alone.
      if (ifTouching && t.phase == TouchPhase::Ended) {
        touchPhase = TouchPhase::Ended;
        mouseStatus = MouseStatus::End;
        Reset(-1.f);
      }
    }
  }
}

void InputPub::mouseMove() {
  const engine::Input& in = scene().input();
  if (in.mouseButton(0)) {
    if (in.mouseButtonDown(0)) {
      startContral(in.mousePosition());
    } else if (ifTouching && !in.mouseButtonUp(0)) {
      contral(in.mousePosition().x, in.mousePosition().y);
    }
  } else if (in.mouseButtonUp(0)) {
    touchPhase = TouchPhase::Ended;
    mouseStatus = MouseStatus::End;
    // A release over the end screen's Next has already restarted the level (the button fires
    // before this poll) and locked tap-to-start; the release ends the gesture but keeps that lock,
    // as a finger's release does.
    const float lock = controlTime;
    Reset(-1.f);
    if (lock > now()) controlTime = lock;
  } else {
    touchPhase = TouchPhase::Canceled;
  }
}

void InputPub::startContral(engine::Vec2 p) {
  touchPhase = TouchPhase::Began;
  mouseStatus = MouseStatus::Start;
  // IfTapStart stands first because it is the call that starts the game. With ifTapGame off it
  // still runs, and the same tap goes on to begin a gesture.
  if (IfTapStart(p) && ifTapGame) return;  // the tap-to-start is consumed
  ifTouching = true;
  ifMove = false;
  LastMousePosition = p;
  ThisMousePosition = p;
  mouseStartPosition = p;
}

bool InputPub::IfTapStart(engine::Vec2 p) {
  bool started = false;
  GameStatusManager* gsm = GameStatusManager::singleton;
  // An equal time passes, so a lock set to 10.5 ends exactly at 10.5.
  if (gsm && gsm->gameState == GameState::WaitPlay && controlTime <= now()) {
    if (TapStartShow::singleton && TapStartShow::singleton->ClickStartNow()) {
      started = true;
    } else if (startInputAction) {
      startInputAction(p);
    }
  }
  ifTapToStartClick = started;
  return started;
}

void InputPub::contral(float x, float y) {
  ifMove = true;
  mouseStatus = MouseStatus::Touching;
  touchPhase = TouchPhase::Moved;
  if (!ifTouching) return;
  ThisMousePosition = {x, y};
  // The difference is taken before LastMousePosition moves up to the new point; the other order
  // would make it zero. Going from x 100 to 101 gives dx 1, which the dead zone reports as 0,
  // while 102 gives 2.
  minusTwoDouchDistacneVector3 = {x - LastMousePosition.x, y - LastMousePosition.y, 0.f};
  LastMousePosition = {x, y};
  const float dx = minusTwoDouchDistacneVector3.x;
  minusTwoDouchDistacne = std::fabs(dx) > kDeadZone ? dx : 0.f;
}

// Once ifTouching is cleared, a finger still held no longer feeds the gesture, and its release
// does not get here to shorten the lock. At time 10, a delay of 0.5 locks until 10.5, and -1 gives
// 9, which is already past.
void InputPub::Reset(float delayTime) {
  contralFinger = -1;
  ifTouching = false;
  ifMove = false;
  minusTwoDouchDistacne = 0.f;
  minusTwoDouchDistacneVector3 = {0.f, 0.f, 0.f};
  ifTapToStartClick = false;
  controlTime = now() + delayTime;
}

bool InputPub::IfUpMouse() const {
  // A tap consumed as the start leaves ifTapToStartClick set, so this is false even though no
  // gesture is in progress.
  return contralFinger == -1 && !ifTouching && !ifMove && minusTwoDouchDistacne == 0.f && !ifTapToStartClick;
}

void InputPub::SetupEquipmentType() {
  switch (scene().input().platform()) {
    case engine::Platform::Android: myEquipment = EuipmentType::android; break;
    case engine::Platform::IPhone: myEquipment = EuipmentType::ios; break;
    default: myEquipment = EuipmentType::pc; break;
  }
}
