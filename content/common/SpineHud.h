#pragma once
// The HUD every mode shows, built on the scaffold's canvas: the tap-to-start panel with a hand
// picture, the level display (now level, progress slider, next level) and the end screen (win
// message, lose message, next button).

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct Scaffold;

/// Builds the HUD and fills the scaffold's canvas, tapStart, levelShow and endScreen.
void buildSpineHud(engine::Scene& scene, Scaffold& scaffold);

/// Presses a HUD button as a tap on it would.
void pressButton(engine::GameObject& button);

}  // namespace content
