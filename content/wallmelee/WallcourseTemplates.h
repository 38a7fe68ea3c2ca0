#pragma once
// The wall course's pieces: the group templates the course builder draws from (easiest first), the
// burst effect of a cube, and the multiplier tower's flats.
//
// Every group stands on the course between the side rails, its wall kWallAhead units beyond the
// group's origin (so walls stand 24 units apart along the course):
//   0 "LowWall"      a wall two cubes high
//   1 "MonsterWall"  three rows; a monster on the fighter's line, two more standing to the sides
//   2 "BlockWall"    four rows; a monster, and a protective block in front of the wall's right end
//   3 "GateWall"     five rows; a gate across the course that opens when the fighter reaches its
//                    trigger, and a monster behind it
//   4 "BigWall"      six rows, the largest wall, with a monster before it
// Each group has two stack piles in the lanes beside the start line (none on it), 10 and 8 cubes
// in the first group down to 8 and 4 in the last.

#include <vector>

namespace engine {
class Scene;
struct Template;
}  // namespace engine

namespace content {

/// Half the course's width between the rails, and the walls' cube edge and columns.
inline constexpr float kCourseHalfWidth = 3.f;
inline constexpr float kWallCube = 0.75f;
inline constexpr int kWallColumns = 8;
/// A group's wall stands this far beyond its origin.
inline constexpr float kWallAhead = 6.f;
/// Stack piles lie this far to either side of the start line; their cubes' edge.
inline constexpr float kPileLane = 2.f;
inline constexpr float kPileCube = 0.32f;
/// Rows of the largest wall.
inline constexpr int kBiggestWallRows = 6;

/// The group templates, easiest first.
std::vector<const engine::Template*> wallGroupTemplates(engine::Scene& scene);
/// A cube's burst: a bright slab with BlastScript.
const engine::Template* blastTemplate(engine::Scene& scene);
/// A tower flat (WinFlatOne, a static slab one unit long, its "X n" label, the bounce effect under
/// it) and the top flat, which carries two flags.
const engine::Template* towerFlatTemplate(engine::Scene& scene);
const engine::Template* towerTopFlatTemplate(engine::Scene& scene);

}  // namespace content
