#include "content/RaceFollow.h"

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

engine::Vec3 RunnerSideCamera::goal() const {
  engine::GameObject* r = runner.get();
  if (!r) return transform().position();
  const engine::Vec3 p = r->transform().position();
  return engine::Vec3(offset.x, std::max(0.f, p.y) * heightFollow + offset.y, p.z + offset.z);
}

void RunnerSideCamera::start() {
  // Looking along -x: the camera's right is +z, the direction of the race.
  transform().setPosition(goal());
  transform().setRotation(engine::fromEuler(engine::Vec3(8.f, -90.f, 0.f)));
}

void RunnerSideCamera::lateUpdate() {
  const engine::Vec3 p = transform().position();
  transform().setPosition(p + (goal() - p) * engine::clamp01(scene().clock().deltaTime() * smooth));
}

}  // namespace content
