#pragma once
// A rate limiter on the game clock: an action guarded by IfCanRun() runs at most once per
// `repeatTime` seconds, and not before the clock has reached `repeatTime`.

namespace engine {
class Clock;
}

class RepeatDo {
 public:
  /// Game time when the guarded action last ran.
  float doTime = 0.f;
  /// Minimum spacing, seconds.
  float repeatTime = 0.f;

  explicit RepeatDo(float repeatTime, const engine::Clock* clock = nullptr) : repeatTime(repeatTime), clock_(clock) {}
  /// The game clock read by the calls without a time (a scene's clock outlives its components).
  void SetClock(const engine::Clock& clock) { clock_ = &clock; }

  /// True, and doTime := now, when doTime <= now - repeatTime.
  bool IfCanRun();
  bool IfCanRun(float now);
  /// doTime := now (restarts the wait).
  void SetNowDo();
  void SetDoTime(float dotime) { doTime = dotime; }

 private:
  float now() const;
  const engine::Clock* clock_ = nullptr;
};
