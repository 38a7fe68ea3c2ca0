/*
 * Registers the light with the scene's RenderWorld while enabled, and takes its direction from the
 * object's forward axis.
 */
#include "engine/render/Light.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/RenderWorld.h"

namespace engine {

Vec3 Light::direction() const { return transform().forward(); }
void Light::onEnable() { scene().system<RenderWorld>().add(*this); }
void Light::onDisable() { scene().system<RenderWorld>().remove(*this); }

}  // namespace engine
