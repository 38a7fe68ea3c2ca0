#pragma once
// Two small followers of the race scenes.
//
// StartMarkerFollow rides just ahead of the runner's feet, so the first step of every stroke
// appears where the runner is about to step. RunnerSideCamera watches the runner from its right
// side, so the track runs across the screen: screen right is forward, and a stroke drawn to the
// right builds forward.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace content {

class StartMarkerFollow : public engine::Component {
 public:
  engine::Handle<engine::GameObject> runner;
  /// Offset from the runner's feet (world axes): a little ahead, at foot level.
  engine::Vec3 offset{0.f, 0.f, 0.55f};

  void lateUpdate() override;
};

class RunnerSideCamera : public engine::Component {
 public:
  engine::Handle<engine::GameObject> runner;
  /// View direction: turned from +z about world up (negative looks from the runner's right) and
  /// pitched down, degrees. Near -90 the track crosses the screen with forward to the right.
  float yaw = -70.f;
  float pitch = 20.f;
  /// Distance from the point watched, world units.
  float distance = 10.5f;
  /// The point watched: this far ahead of the runner and this high above the track, so the runner
  /// sits in the left part of the screen with the track ahead in view.
  float lookAhead = 2.4f;
  float lookHeight = 0.9f;
  /// The height follows the runner only partly (a jump does not shake the view).
  float heightFollow = 0.45f;
  /// Smoothing rate, per second (position += (goal - position) x clamp01(dt x rate)).
  float smooth = 6.f;

  void start() override;
  void lateUpdate() override;

 private:
  engine::Quat view() const;
  engine::Vec3 goal() const;
};

}  // namespace content
