#pragma once
// The drawing race's computer opponents and the racers' shared extras.
//
// An opponent is the race runner (RaceRunner.h) retagged "AiPlayer", with eyes (AiRayObstacle, a
// fan of rays on the "Obstacle" layer), its own stroke builder (AiDrawStep), a bag of bullets drawn on
// its back, several skins (a shirt colour and a hat each) of which PlayerSkin shows one, and in each
// skin a floating name label with a flag of coloured stripes. Every racer also wears the leader's
// crown, which the ranking shows on the leader only.

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Scene;
struct Sprite;
struct Template;
}  // namespace engine

namespace content {

/// The opponents' physics layer: the one rays skip by default (see Physics.h).
inline constexpr int kOpponentLayer = 2;
/// The layer of the opponents' drawn steps: they meet the opponents, not the player's racer.
inline constexpr int kOpponentStepLayer = 12;

/// The flags of the name labels (more than the ten a label draws from).
const std::vector<std::shared_ptr<const engine::Sprite>>& raceFlags();

/// Adds the bag of bullets on the back and the crown above the head to a racer built from the
/// runner template (call inside the scene's build scope, before the racer wakes).
void addRacerExtras(engine::GameObject& racer);

/// Registers the opponent template ("Opponent") and returns it.
const engine::Template* opponentTemplate(engine::Scene& scene);

}  // namespace content
