/*
 * Gives a wall its see-through look, either by swapping the material on its cubes' renderers or by
 * editing given materials.
 */
#include "modes/pushbounce/BarrierWall.h"

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "modes/wallmelee/WallCube.h"

void BarrierWall::setTransparent() {
  if (!transparentMaterial) return;
  for (WallCube* cube : gameObject().getComponentsInChildren<WallCube>(true))
    if (auto* r = cube->gameObject().getComponent<engine::Renderer>()) r->material = transparentMaterial;
}

void BarrierWall::SetMaterialTransparent(const std::vector<std::shared_ptr<engine::Material>>& material) {
  for (const auto& m : material) {
    if (!m) continue;
    // The material is edited in place, so whatever else shares it changes too.
    m->color.w = kTransparentAlpha;
    m->transparent = true;
    m->blend = engine::BlendMode::Alpha;
    m->enableKeyword("_ALPHABLEND_ON");
    m->renderQueue = engine::Material::kTransparentQueue;
  }
}
