#pragma once
// The blocks and block groups of the block-stack mode.
//
// Three shapes, coloured by shape, each with the face that must meet the line marked in yellow:
//   "long"  a plank (orange) one unit along the line; it fits facing either way;
//   "E"     a comb of three teeth (teal), three units long; it fits only with its teeth toward the line;
//   "F"     a comb of two teeth (purple), three units long; likewise.
// With a comb three planks long every pair of blocks meets end to end at its contact distance (plank
// on plank 1, comb on plank or plank on comb 2, comb on comb 3), so the top of the line has no gaps
// and every contact distance is positive. A block is solid (the characters run on it) only once it
// is the base or has joined the line.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class BoxCollider;
class Scene;
struct Template;
}  // namespace engine
class TetrisCube;

namespace content {

/// Block sizes, world units.
inline constexpr float kPlankLength = 1.f;
inline constexpr float kCombLength = 3.f;
inline constexpr float kBlockWidth = 1.2f;
inline constexpr float kBlockHeight = 0.4f;
/// Height of the line's top surface (blocks are centred on y = 0).
inline constexpr float kLineTop = 0.5f * kBlockHeight;
/// Spacing of the waiting column: above the longest contact distance, so the next block always
/// hangs ahead of the base.
inline constexpr float kColumnSpacing = 4.f;
/// One turn: a quarter turn about the vertical.
inline const engine::Vec3 kBlockTurn{0.f, 90.f, 0.f};

/// The block templates of a scene ("long", "E", "F"), made on first use.
const engine::Template* blockTemplate(engine::Scene& scene, const char* shape);
/// The group templates, easiest first: two planks, plank and E, plank and F, E and plank, two E, F and E.
std::vector<const engine::Template*> groupTemplates(engine::Scene& scene);

/// Makes a block solid (its collider on) exactly while it is the base or part of the line.
class BlockSolidity : public engine::Component {
 public:
  void start() override;
  void lateUpdate() override;

 private:
  engine::Handle<TetrisCube> cube_;
  engine::Handle<engine::BoxCollider> box_;
};

}  // namespace content
