#pragma once
// The cube tower's figures from primitives: the character (a round runner with arms out for balance
// while it runs, cheering at the finish), the loose cube (bright, with a sparkle when caught), the
// bomb (black, a fuse and a spark) and the bomb's burst, which removes itself once played.

namespace engine {
class GameObject;
class Scene;
struct Template;
}  // namespace engine

namespace content {

/// The character "CuteCollectPlayer" below `parent`, feet at the parent's origin + (0, y, 0).
engine::GameObject* buildCubesCharacter(engine::Scene& scene, engine::GameObject& parent, float y);
/// Templates, registered once per scene.
const engine::Template* looseCubeTemplate(engine::Scene& scene);
const engine::Template* bombTemplate(engine::Scene& scene);
const engine::Template* bombBurstTemplate(engine::Scene& scene);

}  // namespace content
