/*
 * Both components move only their own transform, after the runner's position is read in
 * lateUpdate; the camera snaps to its goal in start(), then eases towards it.
 */
#include "content/race/RaceFollow.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace content {

void StartMarkerFollow::lateUpdate() {
  if (engine::GameObject* r = runner.get()) {
    const engine::Vec3 p = r->transform().position();
    // Foot level of the ground the runner stands over; the marker never dips below the track.
    transform().setPosition(engine::Vec3(p.x + offset.x, std::max(0.f, p.y) + offset.y, p.z + offset.z));
  }
}

engine::Quat RunnerSideCamera::view() const { return engine::fromEuler(engine::Vec3(pitch, yaw, 0.f)); }

engine::Vec3 RunnerSideCamera::goal() const {
  engine::GameObject* r = runner.get();
  // With no runner the goal is the camera's own position, so it holds still.
  if (!r) return transform().position();
  const engine::Vec3 p = r->transform().position();
  // With the defaults, a runner at y = 2 gives a watched height of 2 x 0.45 + 0.9 = 1.8.
  const engine::Vec3 watched(0.f, std::max(0.f, p.y) * heightFollow + lookHeight, p.z + lookAhead);
  return watched - view() * engine::kForward * distance;
}

void RunnerSideCamera::start() {
  transform().setPositionAndRotation(goal(), view());
}

void RunnerSideCamera::lateUpdate() {
  const engine::Vec3 p = transform().position();
  // The clamp stops overshoot: at rate 6, any frame longer than 1/6 s lands exactly on the goal.
  transform().setPosition(p + (goal() - p) * engine::clamp01(scene().clock().deltaTime() * smooth));
}

}  // namespace content
