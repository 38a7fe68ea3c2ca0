#include "race/RayHitObject.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Physics.h"

void RayHitObject::update() {
  const engine::Vec3 origin = transform().position() + engine::Vec3(0.f, HeightOffset, 0.f);
  const engine::Vec3 forward = transform().forward();
  const float now = scene().clock().time();
  hitObject = nullptr;
  for (float angle : Angles) {
    const engine::Ray ray{origin, glm::normalize(engine::angleAxis(angle, engine::kUp) * forward)};
    engine::RaycastHit hit;
    if (engine::Physics::raycast(scene(), ray, RayDistance, hit, CollisionLayer) && now > resumeTime) {
      hitObject = hit.gameObject;
      return;
    }
  }
}
