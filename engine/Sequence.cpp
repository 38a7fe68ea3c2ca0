/*
 * Each call appends steps in call order and returns the same sequence for chaining; actions and
 * conditions are only stored here, not run.
 */
#include "engine/Sequence.h"

namespace engine {

Sequence& Sequence::then(std::function<void()> action) {
  steps_.push_back({Step::Kind::Call, 0.f, 0, std::move(action), {}});
  return *this;
}
Sequence& Sequence::wait(float seconds) {
  steps_.push_back({Step::Kind::Wait, seconds, 0, {}, {}});
  return *this;
}
Sequence& Sequence::waitUnscaled(float seconds) {
  steps_.push_back({Step::Kind::WaitUnscaled, seconds, 0, {}, {}});
  return *this;
}
Sequence& Sequence::waitFrames(int n) {
  steps_.push_back({Step::Kind::Frames, 0.f, n, {}, {}});
  return *this;
}
Sequence& Sequence::waitUntil(std::function<bool()> condition) {
  steps_.push_back({Step::Kind::Until, 0.f, 0, {}, std::move(condition)});
  return *this;
}
// Unrolled into plain steps: a count of 3 appends action, wait, action, wait, action; zero or less
// appends nothing.
Sequence& Sequence::repeat(int count, float interval, std::function<void()> action) {
  for (int i = 0; i < count; ++i) {
    if (i > 0) wait(interval);
    then(action);
  }
  return *this;
}

}  // namespace engine
