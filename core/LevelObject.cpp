/*
 * Spawns cubes on a timer that advances only when a spawn happens. createTime serves as both the
 * next due time and, while -1, the mark of the first turn.
 */
#include "core/LevelObject.h"

#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "modes/collectslice/CubePlayerAcard.h"

void LevelObject::start() { cubePlayerAcard = gameObject().getComponentInChildren<CubePlayerAcard>(); }

void LevelObject::update() {
  if (scene().clock().time() < createTime) return;
  // A spawn that falls due outside play is held back, and comes on the first update once play
  // resumes.
  if (!GameStatusManager::singleton || !GameStatusManager::singleton->IfPlay()) return;
  // The exact comparison works because -1 is stored as a literal; CreateCube then overwrites it,
  // for example with 11.8 at time 10.
  if (createTime == -1.f) {
    CreateCubeObject();
    CreateCubeObject();
  }
  CreateCube();
}

void LevelObject::CreateCube() {
  createTime = scene().clock().time() + kInterval;
  // The upper bound is exclusive, so the draw is 0 or 1. A bomb turn without a bomb template makes
  // nothing but still uses up the interval.
  if (scene().random().range(0, 2) == 1) {
    CreateCubeObject();
  } else if (bombCubeBase) {
    scene().instantiate(*bombCubeBase, GetStartPosition(), engine::kIdentity, &transform());
  }
}

engine::GameObject* LevelObject::CreateCubeObject() {
  if (!bounceCubeBase) return nullptr;
  engine::GameObject* cube = scene().instantiate(*bounceCubeBase, GetStartPosition(), engine::kIdentity, &transform());
  if (!materials.empty()) {
    const auto pick = static_cast<size_t>(scene().random().range(0, static_cast<int>(materials.size())));
    if (auto* r = cube->getComponentInChildren<engine::Renderer>()) r->material = materials[pick];
  }
  return cube;
}

engine::Vec3 LevelObject::GetStartPosition() {
  const CubePlayerAcard* character = cubePlayerAcard.get();
  // Taking the character's z puts the cube in its plane; without a character the spawner's own z
  // is used.
  const float z = character ? character->transform().position().z : transform().position().z;
  engine::Camera* cam = engine::Camera::main(scene());
  if (!cam) return engine::Vec3(0.f, 0.f, z);
  const engine::Vec2 screen = cam->screenSize();
  const int column = scene().random().range(0, static_cast<int>(screen.x));
  const engine::Vec3 p = cam->screenToWorld(engine::Vec3(static_cast<float>(column), screen.y - 1.f, 0.f));
  return engine::Vec3(p.x, p.y, z);
}
