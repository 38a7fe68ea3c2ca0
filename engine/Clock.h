#pragma once
// The game clock of a scene. Inside a physics step, `time()` is the step's time and `deltaTime()`
// the fixed step, so code reads the same names in either hook.

#include <cstdint>

namespace engine {

class Clock {
 public:
  /// Physics step length in seconds of game time.
  static constexpr float kFixedDeltaTime = 0.02f;
  /// Longest frame the game clock accepts; a longer stall advances it by this much only.
  static constexpr float kMaximumDeltaTime = 1.f / 3.f;

  /// Scaled game seconds since the scene started.
  float time() const { return static_cast<float>(inStep_ ? fixedTime_ : time_); }
  /// Scaled length of this frame (or the fixed step inside a physics step).
  float deltaTime() const { return inStep_ ? kFixedDeltaTime * (timeScale_ > 0 ? 1.f : 0.f) : deltaTime_; }
  float fixedDeltaTime() const { return kFixedDeltaTime; }
  /// 1 is normal speed; 0 pauses the game (no physics steps, no sequence waits).
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0.f ? 0.f : s; }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  float unscaledDeltaTime() const { return unscaledDelta_; }
  uint64_t frameCount() const { return frameCount_; }
  bool inPhysicsStep() const { return inStep_; }

 private:
  friend class Scene;
  double time_ = 0.0;
  double fixedTime_ = 0.0;
  double unscaledTime_ = 0.0;
  float deltaTime_ = 0.f;
  float unscaledDelta_ = 0.f;
  float timeScale_ = 1.f;
  uint64_t frameCount_ = 0;
  bool inStep_ = false;
};

}  // namespace engine
