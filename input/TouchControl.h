#pragma once
// The swipe control every racer carries. It reports an input pair as soon as a swipe starts inside
// the touch area, and classifies each swipe longer than 40 pixels into one of four directions for
// the swipe-the-letter races.

#include "engine/Math.h"
#include "input/BaseInput.h"
#include "input/InputPub.h"
#include "race/EDirect.h"

class TouchControl : public BaseInput {
 public:
  /// Swipes up to this length (pixels) keep the previous direction.
  static constexpr float kMinSwipeLength = 40.f;
  /// The touch area as fractions of the screen (inclusive bounds).
  static constexpr float kAreaLeft = 0.1f, kAreaRight = 0.99f, kAreaBottom = 0.1f, kAreaTop = 0.92f;

  EuipmentType myEquipment = EuipmentType::pc;
  engine::Vec2 mouseStartPosition{0.f};
  engine::Vec2 mouseEndPosition{0.f};
  int32_t contralFinger = -1;
  bool ifTouching = false;
  float h = 0.f;
  float v = 0.f;
  EDirect touchDirect = EDirect::Up;
  /// Lock-out read by the racer's tap-to-play: no swipe counts before this game time.
  float controlTime = 0.f;

  engine::Vec2 GenerateInput() override { return {h, v}; }
  void ResetHV() override;

  /// The direction of a swipe from `start` to `end`, or `previous` when it is 40 pixels or shorter.
  static EDirect DirectOf(engine::Vec2 start, engine::Vec2 end, EDirect previous);

  // Scene hooks.
  void awake() override;
  void update() override;

 private:
  void startSwipe(engine::Vec2 p);
  void endSwipe(engine::Vec2 e);
};
