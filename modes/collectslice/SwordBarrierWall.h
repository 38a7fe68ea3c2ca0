#pragma once
// A wall of panels across the course (WallItem): the first panel the runner passes changes its sword
// count; after that the wall is used and its other panels no longer react. It can also show itself
// as passed, see-through, like the bounce runner's barrier walls.

#include <memory>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Material;
}

class SwordBarrierWall : public engine::Component {
 public:
  /// One of its panels has been used.
  bool ifCollision = false;
  /// The look of a passed wall. Setting.
  std::shared_ptr<engine::Material> transparentMaterial;

  /// Alpha of a see-through material.
  static constexpr float kTransparentAlpha = 0.1f;

  /// Every WallCube on the wall's object or its descendants takes `transparentMaterial`.
  void setTransparent();
  /// Each material keeps its colour with alpha 0.1, blends by alpha and is drawn in the transparent
  /// queue (3000).
  void SetMaterialTransparent(const std::vector<std::shared_ptr<engine::Material>>& material);
};
