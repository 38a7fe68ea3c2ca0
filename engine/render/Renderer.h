#pragma once
// Renderer components: what the frame draws. Every active, enabled renderer is listed in the
// scene's RenderWorld (RenderWorld.h), which the desktop renderer walks each frame; headless, the
// components still keep their state (particles simulate, trails record) so game rules that read
// them behave the same.

#include <memory>

#include "engine/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Renderer : public Component {
 public:
  /// The material drawn with (shared). Null draws in plain white.
  std::shared_ptr<Material> material;
  bool castShadows = true;
  bool receiveShadows = true;

  /// This renderer's own material: copies a shared one (or makes one) the first time, so changing
  /// it affects no other renderer.
  Material& ownMaterial();
  /// The material's colour, white without one.
  Vec4 color() const { return material ? material->color : Vec4(1.f); }

  /// World-space box around what is drawn.
  virtual Bounds bounds() const;

  // Subclasses that override these call the base versions.
  void onEnable() override;
  void onDisable() override;

 private:
  const Material* owned_ = nullptr;  // the copy ownMaterial() made
};

/// A mesh drawn with its object's transform.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveType type, Vec4 colour = Vec4(1.f))
      : mesh(Mesh::primitive(type)) {
    material = Material::make(colour, colour.w < 1.f);
  }
  explicit MeshRenderer(std::shared_ptr<const Mesh> m, std::shared_ptr<Material> mat = nullptr) : mesh(std::move(m)) {
    material = std::move(mat);
  }

  std::shared_ptr<const Mesh> mesh;

  Bounds bounds() const override;
};

}  // namespace engine
