#pragma once
// A touch and mouse reader that feeds the stroke capture directly, for drawing scenes that hold no
// gesture controller. Each frame it begins, feeds and ends the stroke (MouseDraw), moves the drawing
// finger hint with the finger (PlayFingerShow), seeds the on-screen trail's sample point (DrawTrail)
// and applies its own tap-to-start: in WaitPlay, once the lock-out has passed, a beginning touch or
// press starts the game (TapStartShow::ClickStartNow) and begins no gesture.
//
// Positions are logical screen pixels, origin bottom-left; times are game seconds.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "input/MouseStatus.h"

class MyInput : public engine::Component {
 public:
  static MyInput* singleton;

  /// Lock-out renewed by Reset(), seconds.
  static constexpr float kResetLock = 0.5f;
  /// The touch area ends this fraction of the screen height up.
  static constexpr float kTouchAreaTop = 0.92f;

  /// The last poll saw touches.
  bool iftouch = false;
  int32_t contralFinger = -1;
  /// A gesture is in progress.
  bool startContral = false;
  bool ifMove = false;
  /// A gesture has ended at least once.
  bool ifUp = false;
  /// The last position fed on a move or a release (pixels, z = 0).
  engine::Vec3 movePosition{0.f};
  /// No tap starts the game before this game time.
  float controlTime = 0.f;

  /// The last fed touch position when the last poll saw touches, else the pointer position.
  engine::Vec3 InputPosition() const;
  /// Locks tap-to-start for kResetLock seconds from now.
  void Reset();
  bool GetStartInput() const { return startContral; }
  bool GetIfMove() const { return ifMove; }
  /// Below the top band of the screen.
  bool ifInTouchArea(float x, float y) const;

  /// A gesture begins: in WaitPlay after the lock-out, the tap-to-start, or else the stroke's start.
  void StartInputDeal(engine::Vec3 p);
  /// The finger moved: the stroke is fed and the finger hint follows.
  void MoveInputDeal(engine::Vec3 p);
  /// The finger lifted: the stroke ends.
  void EndInputDeal(engine::Vec3 p);

  /// Where the finger really is at the latest poll (the touch's or pointer's own position).
  engine::Vec2 fingerPosition() const { return finger_; }
  /// The gesture as the gesture controllers would report it: Touching once a gesture in progress has
  /// been fed a move, Start right after it began, End otherwise.
  MouseStatus fingerStatus() const;

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void endGesture(engine::Vec3 at);
  float now() const;

  engine::Vec2 finger_{0.f};
};

/// The finger that draws, as the trail and the finger hint read it: the scene's active gesture
/// controller (InputManager) when it has one, otherwise MyInput.
struct DrawingFinger {
  MouseStatus status = MouseStatus::End;
  engine::Vec2 position{0.f};

  /// False when the scene has neither reader.
  static bool Read(DrawingFinger& out);
};
