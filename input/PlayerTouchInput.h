#pragma once
// A floating-anchor stick: the finger that goes down inside the area becomes the anchor, and the
// finger's side of the anchor gives +-1 on each axis. The anchor is dragged along so that it never
// trails the finger by more than 80 pixels.

#include "engine/Math.h"
#include "input/BaseInput.h"
#include "input/InputPub.h"

class PlayerTouchInput : public BaseInput {
 public:
  /// Farthest the anchor may trail the finger (pixels), and the step it is dragged by.
  static constexpr float kMaxAnchorDistance = 80.f;
  static constexpr float kAnchorStep = 0.1f;
  /// The area a controlling finger must go down in, as fractions of the screen (inclusive).
  static constexpr float kAreaMin = 0.1f, kAreaMax = 0.9f;

  EuipmentType myEquipment = EuipmentType::pc;
  engine::Vec2 mouseStartPosition{0.f};
  int32_t contralFinger = -1;
  bool ifTouching = false;
  float h = 0.f;
  float v = 0.f;

  engine::Vec2 GenerateInput() override { return {h, v}; }
  void ResetHV() override {
    h = 0.f;
    v = 0.f;
  }

  /// Steers with finger position `p` (drags the anchor, sets h and v).
  void Steer(engine::Vec2 p);

  // Scene hooks.
  void awake() override;
  void update() override;

 private:
  bool inArea(engine::Vec2 p) const;
  void release();
};
