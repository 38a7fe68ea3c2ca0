/*
 * Plays one gesture at a time as touch events, using a small state machine. The gesture calls only
 * set the path, frame count and whether to lift at the end; `update` then sends the down, moves
 * and up over later calls. `cancel` is the exception, lifting at once.
 */
#include "content/common/SyntheticFinger.h"

#include <algorithm>

#include "engine/Input.h"

namespace content {

void SyntheticFinger::begin(engine::Vec2 at) {
  // Must run before the id changes, so a finger still down is lifted under its old id.
  cancel();
  ++finger_;
  at_ = from_ = to_ = at;
  frame_ = 0;
  phase_ = Phase::Begin;
}

void SyntheticFinger::tap(engine::Vec2 at, int holdFrames) {
  begin(at);
  frames_ = std::max(1, holdFrames);
  liftAfterMove_ = true;
}

void SyntheticFinger::stroke(engine::Vec2 from, engine::Vec2 to, int frames) {
  begin(from);
  to_ = to;
  frames_ = std::max(1, frames);
  liftAfterMove_ = true;
}

void SyntheticFinger::press(engine::Vec2 at) {
  begin(at);
  // Zero frames sends `update` from Begin straight to Held.
  frames_ = 0;
  liftAfterMove_ = false;
}

void SyntheticFinger::dragTo(engine::Vec2 to, int frames) {
  if (!isDown_ && phase_ != Phase::Begin) return;
  from_ = at_;
  to_ = to;
  frame_ = 0;
  frames_ = std::max(1, frames);
  liftAfterMove_ = false;
  // If the press is still unsent, Begin is kept so the touch-down goes out before any move.
  if (phase_ != Phase::Begin) phase_ = Phase::Moving;
}

void SyntheticFinger::release() {
  if (phase_ == Phase::Begin) {  // pressed and released before the press was sent: a tap
    frames_ = 1;
    liftAfterMove_ = true;
    return;
  }
  if (isDown_) phase_ = Phase::Lift;
}

void SyntheticFinger::cancel() {
  if (isDown_) input_->touchUp(finger_, at_);
  isDown_ = false;
  phase_ = Phase::Idle;
}

void SyntheticFinger::update() {
  switch (phase_) {
    case Phase::Idle:
      return;
    case Phase::Begin:
      input_->touchDown(finger_, at_);
      isDown_ = true;
      phase_ = frames_ > 0 ? Phase::Moving : Phase::Held;
      return;
    case Phase::Moving: {
      ++frame_;
      const float t = std::min(1.f, static_cast<float>(frame_) / static_cast<float>(frames_));
      const engine::Vec2 p = from_ + (to_ - from_) * t;
      const bool last = frame_ >= frames_;
      // A tap with holdFrames = 1 goes down in one update and up in the next; a stroke's last step
      // still moves, so its lift waits one more update.
      if (last && liftAfterMove_ && p == at_) {  // nothing left to move: lift in this frame
        input_->touchUp(finger_, at_);
        isDown_ = false;
        phase_ = Phase::Idle;
        return;
      }
      if (p != at_) input_->touchMove(finger_, p);
      at_ = p;
      if (last) phase_ = liftAfterMove_ ? Phase::Lift : Phase::Held;
      return;
    }
    case Phase::Lift:
      input_->touchUp(finger_, at_);
      isDown_ = false;
      phase_ = Phase::Idle;
      return;
    case Phase::Held:
      return;
  }
}

}  // namespace content
