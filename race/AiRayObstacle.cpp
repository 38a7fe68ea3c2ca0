/*
 * Redraws the reach when its interval has run out, then casts the rays in order and stops at the
 * first hit. The flag is cleared at the start of each update, so an old sighting does not linger.
 */
#include "race/AiRayObstacle.h"

#include "core/LevelManager.h"
#include "engine/Scene.h"
#include "engine/physics/Physics.h"

void AiRayObstacle::update() {
  distanceFlagOnce_ = false;
  const engine::Vec3 origin = transform().position() + engine::Vec3(0.f, HeightOffset, 0.f);
  const float now = scene().clock().time();
  if (now > randomTime) {
    const int level = LevelManager::singleston ? LevelManager::singleston->leveNum() : 1;
    const float r = scene().random().value();
    // With r = 0.5 the reach is 2.5 on level 3 and 2 on level 4.
    RayDistance = level < kShortReachLevel ? 1.f + 3.f * r : 1.f + 2.f * r;
    randomTime = now + randowDistanceTime;
  }
  const engine::Vec3 forward = transform().forward();
  for (float angle : Angles) {
    const engine::Ray ray{origin, glm::normalize(engine::angleAxis(angle, engine::kUp) * forward)};
    if (engine::Physics::raycast(scene(), ray, RayDistance, CollisionLayer)) {
      distanceFlagOnce_ = true;
      break;
    }
  }
}
