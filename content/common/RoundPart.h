#pragma once
// Rounded primitives with fewer faces than the engine's own, for the many small or far parts of
// figures and scenery: a phone-class renderer pays for every triangle, and at their size the
// difference does not show.

#include <memory>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace content {

/// How finely a rounded part is cut: Fine for heads and bodies seen close, Coarse for small or far
/// parts (eyes, hands, clouds, hills).
enum class RoundDetail { Fine, Coarse };

/// The shared sphere (diameter 1) or capsule (2 tall, radius 0.5, along y) of a detail.
inline std::shared_ptr<const engine::Mesh> roundMesh(engine::PrimitiveType type, RoundDetail detail) {
  using engine::Mesh;
  static const auto sphereFine = std::make_shared<const Mesh>(Mesh::makeSphere(0.5f, 14, 9));
  static const auto sphereCoarse = std::make_shared<const Mesh>(Mesh::makeSphere(0.5f, 9, 6));
  static const auto capsuleFine = std::make_shared<const Mesh>(Mesh::makeCapsule(0.5f, 2.f, 10, 3));
  static const auto capsuleCoarse = std::make_shared<const Mesh>(Mesh::makeCapsule(0.5f, 2.f, 7, 2));
  const bool fine = detail == RoundDetail::Fine;
  if (type == engine::PrimitiveType::Capsule) return fine ? capsuleFine : capsuleCoarse;
  if (type == engine::PrimitiveType::Sphere) return fine ? sphereFine : sphereCoarse;
  return Mesh::primitive(type);
}

/// A rounded part centred at `centre` with the size `size` in the parent's frame (a sphere or a
/// capsule; other types give the engine's primitive).
inline engine::GameObject* roundPart(engine::GameObject& parent, const char* name, engine::Vec3 centre,
                                     engine::Vec3 size, engine::Vec4 colour, engine::PrimitiveType type,
                                     RoundDetail detail = RoundDetail::Fine) {
  engine::GameObject* o = parent.scene().createObject(name, &parent);
  o->transform().setLocalPosition(centre);
  o->transform().setLocalScale(size);
  o->addComponent<engine::MeshRenderer>(roundMesh(type, detail), engine::Material::make(colour, colour.w < 1.f));
  return o;
}

}  // namespace content
