#pragma once
// A barrier wall of the cube runner: a stack of "Wall" cubes (each marked WallCube) whose sensors
// (RayCubeWall) knock column cubes off. Once it has knocked a cube it shows itself as passed.

#include <memory>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Material;
}

class BarrierWall : public engine::Component {
 public:
  /// The look of a passed wall. Setting.
  std::shared_ptr<engine::Material> transparentMaterial;

  /// Alpha of a see-through material.
  static constexpr float kTransparentAlpha = 0.1f;

  /// Every WallCube on the wall's object or its descendants takes `transparentMaterial`.
  void setTransparent();
  /// Each material keeps its colour with alpha 0.1, blends by alpha ("_ALPHABLEND_ON") and is drawn
  /// in the transparent queue (3000). Nothing calls it.
  void SetMaterialTransparent(const std::vector<std::shared_ptr<engine::Material>>& material);
};
