#pragma once
// One synthetic finger for the autoplayers: it queues touches on the scene's input exactly as the
// platform backend queues a real finger's, one gesture at a time, one event per frame.
//
// A bot calls one gesture (tap, stroke, swipe, press / dragTo / release) and then `update` once per
// frame from its own per-frame hook; `busy` says a gesture is still under way. Every gesture uses a new
// finger id, so a gesture never continues the previous one by accident. The finger sees nothing: what
// the bot decides from the screen is its own business.

#include "engine/Math.h"

namespace engine {
class Input;
}

namespace content {

class SyntheticFinger {
 public:
  explicit SyntheticFinger(engine::Input& input) : input_(&input) {}
  /// A finger whose gestures count their ids up from `firstId` + 1, so that two fingers of one bot
  /// (a stick and a button held at once) never share an id.
  SyntheticFinger(engine::Input& input, int firstId) : input_(&input), finger_(firstId) {}

  /// Down at `at`, up there after `holdFrames` frames (at least one).
  void tap(engine::Vec2 at, int holdFrames = 1);
  /// Down at `from`, moves in a straight line, up at `to`: the move takes `frames` frames (at least one).
  void stroke(engine::Vec2 from, engine::Vec2 to, int frames);
  /// A quick stroke (a flick) for swipe controls.
  void swipe(engine::Vec2 from, engine::Vec2 to, int frames = 4) { stroke(from, to, frames); }
  /// Puts a finger down and keeps it there until `release`; `dragTo` moves it meanwhile.
  void press(engine::Vec2 at);
  /// Moves the held finger toward `to` over `frames` frames (a held finger only).
  void dragTo(engine::Vec2 to, int frames = 1);
  /// Lifts the held finger where it is.
  void release();
  /// Lifts any finger at once and forgets the gesture (the level restarted under it).
  void cancel();

  /// Queues this frame's event of the gesture under way.
  void update();

  /// A gesture is under way (a held finger counts).
  bool busy() const { return phase_ != Phase::Idle; }
  /// The finger is on the screen.
  bool down() const { return isDown_; }
  engine::Vec2 position() const { return at_; }

 private:
  enum class Phase { Idle, Begin, Moving, Lift, Held };
  void begin(engine::Vec2 at);

  engine::Input* input_;
  Phase phase_ = Phase::Idle;
  int finger_ = 100;  // well clear of the ids of real fingers a test may use
  bool isDown_ = false;
  bool liftAfterMove_ = false;
  engine::Vec2 at_{0.f}, from_{0.f}, to_{0.f};
  int frames_ = 1, frame_ = 0;
};

}  // namespace content
