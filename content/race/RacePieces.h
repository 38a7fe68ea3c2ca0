#pragma once
// The pieces of the drawing race's track, in level order from gentle to hard, and the podium.
//
// Every piece is laid out along +z from its origin: a ground slab (tag "Ground") reaching 2.4 back
// to bridge the gap the track builder leaves between pieces, then its obstacles, then a bullet pile
// at its far end, 0.2 above the ground, which is the highest pile of the piece and so marks where the
// next piece attaches (the builder lowers the next piece by those 0.2, so the track stays level).
// The other piles lie lower, before the first obstacle, for the opponents' jumps. Climbable blocks
// sit on the "Obstacle" layer, which the runners' bounce fans and the opponents' eyes see.

#include <vector>

namespace engine {
class Scene;
struct Template;
}  // namespace engine

namespace content {

/// Height of the pile that marks the next piece's attachment point above the ground.
inline constexpr float kMarkerPileHeight = 0.2f;
/// Height of the other piles (below the marker).
inline constexpr float kPileHeight = 0.15f;
/// Ground reaches this far back behind a piece's origin.
inline constexpr float kGroundBack = 2.4f;
/// Half the track width (the runners' loss bound at 1080 pixels is 2.592).
inline constexpr float kTrackHalfWidth = 2.6f;

/// The obstacle pieces in level order (registered in the scene once).
std::vector<const engine::Template*> raceObstacleTemplates(engine::Scene& scene);
/// The podium: tag "WinPodium", child "CuboidOriginal" giving its depth, a barrier at its far end.
const engine::Template* racePodiumTemplate(engine::Scene& scene);
/// One bullet of a racer's bag.
const engine::Template* bagBulletTemplate(engine::Scene& scene);
/// Names of the pieces, in level order.
const std::vector<const char*>& racePieceNames();

}  // namespace content
