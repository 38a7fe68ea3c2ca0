#pragma once
// A coloured primitive below a parent: the building block of the race's figures and pieces.

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace content {

/// A primitive centred at `centre` with the size `size`, both in the parent's frame.
inline engine::GameObject* part(engine::GameObject& parent, const char* name, engine::Vec3 centre, engine::Vec3 size,
                                engine::Vec4 colour, engine::PrimitiveType shape = engine::PrimitiveType::Box) {
  engine::GameObject* o = parent.scene().createObject(name, &parent);
  o->transform().setLocalPosition(centre);
  o->transform().setLocalScale(size);
  o->addComponent<engine::MeshRenderer>(shape, colour);
  return o;
}

}  // namespace content
