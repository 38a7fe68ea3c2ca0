#include "modes/pushbounce/RayCubeWall.h"

#include <cmath>

#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "modes/collectslice/CubePlayerAcard.h"
#include "modes/pushbounce/BarrierWall.h"
#include "modes/pushbounce/BaseCube.h"

namespace {

template <class T>
T* onHit(const engine::RaycastHit& hit) {
  if (hit.gameObject)
    if (T* t = hit.gameObject->getComponent<T>()) return t;
  if (hit.rigidbody) return hit.rigidbody->gameObject().getComponent<T>();
  return nullptr;
}

}  // namespace

void RayCubeWall::update() {
  // The sensors only watch a level being played: a run already lost or won is left alone.
  if (!GameStatusManager::singleton || !GameStatusManager::singleton->IfPlay()) return;
  const engine::Vec3 p = transform().position();
  const engine::Vec3 back = -transform().forward();
  // Nothing of the watched layers within reach of the three rays: none of them can hit (one query
  // instead of three on the many frames nothing passes the sensor).
  const engine::Vec3 mid = p + back * (0.5f * RayDistance);
  const engine::Vec3 reach = glm::abs(back) * (0.5f * RayDistance) + engine::Vec3(0.f, 5.f * std::abs(HeightOffset), 0.f);
  if (engine::Physics::overlapBox(scene(), mid, reach + engine::Vec3(0.05f), engine::kIdentity, CollisionLayer).empty()) return;
  for (float k : {5.f, 2.f, -5.f}) {
    engine::RaycastHit hit;
    const engine::Ray ray{p + engine::Vec3(0.f, k * HeightOffset, 0.f), back};
    if (engine::Physics::raycast(scene(), ray, RayDistance, hit, CollisionLayer)) {
      dealRay(hit);
      return;
    }
  }
}

void RayCubeWall::dealRay(const engine::RaycastHit& hit) {
  if (onHit<CubePlayerAcard>(hit)) {
    // One loss: the state leaves Play with it, and the sensors stop watching.
    if (GameStatusManager::singleton && GameStatusManager::singleton->IfPlay() && LevelManager::singleston)
      LevelManager::singleston->DieDeal();
    return;
  }
  BaseCube* cube = onHit<BaseCube>(hit);
  if (!cube || cube->ifKnockWall) return;
  cube->KnockWall(gameObject().getComponentInParent<BarrierWall>());
}
