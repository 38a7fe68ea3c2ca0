/*
 * Turns the wall's settings into child cubes at creation and hands each one the burst template.
 * Both side counts are clamped to 0 to kMaxSide, so a zero or negative setting builds no cubes.
 */
#include "modes/wallmelee/CreateWall.h"

#include <algorithm>
#include <string>

#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "modes/wallmelee/WallCubeOne.h"

void CreateWall::awake() {
  const int r = std::clamp(rows, 0, kMaxSide), c = std::clamp(columns, 0, kMaxSide);
  engine::Scene& s = scene();
  // A body already on the wall keeps its own settings; only one added here is made kinematic.
  if (!gameObject().getComponent<engine::Rigidbody>()) gameObject().addComponent<engine::Rigidbody>()->setIsKinematic(true);
  const float width = static_cast<float>(c) * cubeSize;
  for (int row = 0; row < r; ++row) {
    const engine::Vec4 colour = colours.empty() ? engine::Vec4(1.f) : colours[static_cast<size_t>(row) % colours.size()];
    for (int col = 0; col < c; ++col) {
      engine::GameObject* cube = s.createObject(std::string("Cube") + std::to_string(row) + "_" + std::to_string(col), &gameObject());
      cube->setTag("Wall");
      cube->setLayer(gameObject().layer());
      // These are cube centres: 6 columns of 0.75 make a width of 4.5, so x runs from -1.875 to
      // 1.875, and the bottom row sits at y = 0.375.
      cube->transform().setLocalPosition(engine::Vec3(-0.5f * width + (static_cast<float>(col) + 0.5f) * cubeSize,
                                                      (static_cast<float>(row) + 0.5f) * cubeSize, 0.f));
      // Slightly smaller than its cell, which leaves a narrow gap between neighbours.
      cube->transform().setLocalScale(engine::Vec3(cubeSize * 0.98f));
      cube->addComponent<engine::MeshRenderer>(engine::PrimitiveType::Box, colour);
      cube->addComponent<engine::BoxCollider>(engine::Vec3(1.f));
      cube->addComponent<WallCubeOne>()->BlastObject = BlastObject;
    }
  }
}
