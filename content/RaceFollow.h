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
  /// Camera position relative to the runner: to its right, above, and ahead so that the runner sits
  /// in the left part of the screen with the track ahead in view.
  engine::Vec3 offset{11.f, 3.2f, 2.6f};
  /// Smoothing rate, per second (position += (goal - position) x clamp01(dt x rate)).
  float smooth = 6.f;
  /// The height follows the runner only partly (a jump does not shake the view).
  float heightFollow = 0.45f;

  void start() override;
  void lateUpdate() override;

 private:
  engine::Vec3 goal() const;
};

}  // namespace content
