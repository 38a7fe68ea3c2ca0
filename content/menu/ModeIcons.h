#pragma once
// The small pictures on the mode menu's cards, drawn from the widgets' boxes and discs: a glance at
// each mode (steps and a runner for the race, a chain of beads for the worm, ...). A mode without a
// picture of its own gets a star.

#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

/// Draws the picture of `mode` into `tile` (a square UiRect, drawn in its own units around its centre).
void drawModeIcon(engine::Scene& scene, engine::GameObject* tile, std::string_view mode);

}  // namespace content
