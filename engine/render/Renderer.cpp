/*
 * Lists renderers in the scene's RenderWorld while they are enabled, gives each a material of its
 * own on request, and reports world bounds, which shrink to the object's position when there is no
 * mesh.
 */
#include "engine/render/Renderer.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/RenderWorld.h"

namespace engine {

Material& Renderer::ownMaterial() {
  // A material assigned since the last copy no longer matches owned_, so it is copied in turn.
  if (!material || material.get() != owned_) {
    material = material ? std::make_shared<Material>(*material) : std::make_shared<Material>();
    owned_ = material.get();
  }
  return *material;
}

Bounds Renderer::bounds() const { return {transform().position(), Vec3(0.f)}; }

void Renderer::onEnable() { scene().system<RenderWorld>().add(*this); }
void Renderer::onDisable() { scene().system<RenderWorld>().remove(*this); }

Bounds MeshRenderer::bounds() const {
  if (!mesh) return Renderer::bounds();
  return mesh->bounds().transformed(transform().localToWorld());
}

}  // namespace engine
