#pragma once
// The worm's steering: one finger's horizontal drag (or the mouse with its left button held) becomes
// the steering value the head reads every frame, `minusTwoDouchDistacne`: the pixels the controlling
// pointer moved sideways since the previous frame, movements of 1 pixel or less read as 0. A finger
// takes control when it touches down inside the central touch area (the screen less a 10 % band at
// every edge) while no finger controls, and keeps it until it lifts or is no longer listed; other
// fingers are ignored meanwhile. When a control ends the steering value is 0 again, so a worm let go
// mid-drag runs straight on.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "input/EuipmentType.h"

class TouchControlWorm : public engine::Component {
 public:
  /// The device kind, set when created; nothing here reads it.
  EuipmentType myEquipment = EuipmentType::pc;
  engine::Vec2 mouseStartPosition{0.f};
  /// The controlling finger's id; -1 when none.
  int32_t contralFinger = -1;
  /// A control is in progress.
  bool ifTouching = false;
  /// Set to 0 whenever a control ends; nothing else sets them.
  float h = 0.f, v = 0.f;
  engine::Vec2 LastMousePosition{0.f};
  engine::Vec2 ThisMousePosition{0.f};
  /// The steering value, screen pixels (negative to the left).
  float minusTwoDouchDistacne = 0.f;

  /// The touch area's margin at each edge, as a share of the screen.
  static constexpr double kAreaMargin = 0.1;
  /// Movements of this many pixels or fewer read as 0.
  static constexpr float kDeadPixels = 1.f;

  bool ifInTouchArea(float x, float y) const;
  void startContral(engine::Vec2 at);
  void contral(float touchX, float touchY);
  /// Ends the control; the steering value goes back to 0.
  void cancleContral();
  bool ifNoMyFigner() const;
  void controlPlayer(engine::Vec2) {}
  void touchEvent();
  void mouseMove();

  void awake() override;
  void update() override;
};
