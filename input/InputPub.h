#pragma once
// The gesture controller: one small gesture state per scene (finger down, where it is now and was at
// the previous poll, horizontal movement, a three-valued status) fed from the touches, or on the
// desktop from the left mouse button. It also applies tap-to-start: while the game waits in WaitPlay
// the first tap starts the game (TapStartShow::ClickStartNow) and, with `ifTapGame`, begins no gesture.
//
// The base polls once per physics step; subclasses that poll every frame as well say so. Positions are
// logical screen pixels, origin bottom-left; times are game seconds.

#include <functional>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "input/EuipmentType.h"
#include "input/MouseStatus.h"

class InputPub : public engine::Component {
 public:
  MouseStatus mouseStatus = MouseStatus::End;
  /// The tap that starts the game is consumed and begins no gesture.
  bool ifTapGame = true;
  EuipmentType myEquipment = EuipmentType::android;
  /// Finger id of the touch that began the gesture; -1 = none (the mouse never sets it).
  int contralFinger = -1;
  bool ifTouching = false;
  /// A poll after the beginning one has fed the gesture.
  bool ifMove = false;
  /// The last beginning touch was taken as the tap-to-start.
  bool ifTapToStartClick = false;
  engine::Vec2 LastMousePosition{0.f};
  engine::Vec2 ThisMousePosition{0.f};
  engine::Vec2 mouseStartPosition{0.f};
  /// Horizontal movement since the previous poll; 0 within the dead zone.
  float minusTwoDouchDistacne = 0.f;
  /// (dx, dy, 0) since the previous poll, no dead zone.
  engine::Vec3 minusTwoDouchDistacneVector3{0.f};
  /// No tap starts the game before this game time.
  float controlTime = 0.f;
  /// Phase of the latest poll as the controller sees it (Canceled = nothing held on the mouse path).
  engine::TouchPhase touchPhase = engine::TouchPhase::Canceled;

  /// A horizontal move of this many pixels or less counts as none.
  static constexpr float kDeadZone = 1.f;

  /// Polls the platform once: touches when there are any, else the mouse.
  void ListenInput();
  /// Ends the gesture and locks tap-to-start for `delayTime` seconds (negative locks nothing).
  void Reset(float delayTime);
  /// A gesture has begun, no later poll has fed it, and it was not the tap-to-start.
  bool IfTapClick() const { return ifTouching && !ifMove && !ifTapToStartClick; }
  /// Fully idle.
  bool IfUpMouse() const;
  float GetMinusTwoDouchDistacne() const { return minusTwoDouchDistacne; }
  engine::Vec3 GetMinusTwoDouchDistacneVector3() const { return minusTwoDouchDistacneVector3; }
  engine::Vec3 GetThisMousePosition() const { return {ThisMousePosition.x, ThisMousePosition.y, 0.f}; }
  void SetControlTime(float time) { controlTime = time; }
  /// android on Android, ios on iPhone, pc elsewhere.
  void SetupEquipmentType();

  /// Where a tap in WaitPlay that did not start the game goes: the stroke capture registers itself
  /// here (MouseDraw.StartInputAction) while it exists. Empty = nothing.
  static std::function<void(engine::Vec2)> startInputAction;

  void awake() override;
  void fixedUpdate() override;

 protected:
  void touchEvent();
  void mouseMove();
  void startContral(engine::Vec2 position);
  void contral(float touchX, float touchY);
  bool IfTapStart(engine::Vec2 position);
  float now() const;
};
