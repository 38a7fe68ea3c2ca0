#pragma once
// What an autoplayer sees of the world: where things stand on the screen, through the main camera,
// as a player's eye would. Every bot reads the world only through these.

#include "engine/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

/// The on-screen box (min x, min y, max x, max y) of an object's drawn geometry; false without a main
/// camera or a renderer, or when any corner is behind the camera.
bool screenBox(engine::Scene& scene, engine::GameObject& object, engine::Vec4& box);
/// An object's position on the screen; false without a main camera or when it is behind the camera.
bool screenPoint(engine::Scene& scene, const engine::GameObject& object, engine::Vec2& at);

}  // namespace content
