#pragma once
// Timed sequences: "wait d seconds of game time, then act", as a list of steps.
//
//   startSequence(Sequence().then([this] { jump(); }).wait(0.5f).then([this] { land(); }));
//
// Steps run in order; a sequence runs its leading actions at once when started, then one step after
// another each frame as its waits end. Waits count scaled game time, so a paused clock holds them.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using SequenceId = uint64_t;

class Sequence {
 public:
  struct Step {
    enum class Kind { Call, Wait, WaitUnscaled, Frames, Until } kind;
    float seconds = 0.f;
    int frames = 0;
    std::function<void()> action;
    std::function<bool()> condition;
  };

  /// Runs an action.
  Sequence& then(std::function<void()> action);
  /// Waits `seconds` of game time (scaled; paused clock holds it).
  Sequence& wait(float seconds);
  /// Waits `seconds` of real time.
  Sequence& waitUnscaled(float seconds);
  /// Waits for `n` frames (1 = the next frame).
  Sequence& waitFrames(int n = 1);
  /// Waits until the condition is true (checked once per frame).
  Sequence& waitUntil(std::function<bool()> condition);
  /// Repeats `action` `count` times with `interval` seconds of game time between them.
  Sequence& repeat(int count, float interval, std::function<void()> action);

  const std::vector<Step>& steps() const { return steps_; }

 private:
  std::vector<Step> steps_;
};

}  // namespace engine
