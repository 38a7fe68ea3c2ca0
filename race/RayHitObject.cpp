#include "race/RayHitObject.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Physics.h"

void RayHitObject::update() {
  const engine::Vec3 origin = transform().position() + engine::Vec3(0.f, HeightOffset, 0.f);
  const engine::Vec3 forward = transform().forward();
  const float now = scene().clock().time();
  hitObject = nullptr;
  // Most frames nothing on the tested layers is anywhere near: one look at the bounds round the whole
  // fan saves its rays.
  engine::Vec3 lo = origin, hi = origin;
  for (float angle : Angles) {
    const engine::Vec3 end = origin + glm::normalize(engine::angleAxis(angle, engine::kUp) * forward) * RayDistance;
    lo = glm::min(lo, end);
    hi = glm::max(hi, end);
  }
  if (Angles.empty() || !engine::Physics::anyBoundsInBox(scene(), lo - kBoundsPad, hi + kBoundsPad, CollisionLayer)) return;
  for (float angle : Angles) {
    const engine::Ray ray{origin, glm::normalize(engine::angleAxis(angle, engine::kUp) * forward)};
    engine::RaycastHit hit;
    if (engine::Physics::raycast(scene(), ray, RayDistance, hit, CollisionLayer) && now > resumeTime) {
      hitObject = hit.gameObject;
      return;
    }
  }
}
