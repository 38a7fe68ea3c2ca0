#pragma once
// The push course, laid out from the level number (the scene's random generator varies the details).
//
// Coloured floor slabs at rising heights run along +z with gaps between them: 3 + level / 2 floors
// (at most 8, reached at level 10) and then the checkered win floor. Every gap needs a rising stroke
// drawn from the far edge of the floor before it, except the long gaps (from level 4), which a spring
// pad at the edge jumps. On the floors lie apples and book stacks (some on shelves above the lane,
// within reach of a big character or a stroke), traps from level 2, and 1 + level / 3 walls (at most
// 4), each with pickups enough ahead of it that a player who takes them passes at a size above 0.6.
// The win floor holds two more walls and the centre cube with the cheering figure.
//
// The plan is plain data (tested on its own); PushCourse builds it below its object and rebuilds it
// on a restart, keeping the stroke capture that sits among its children.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Template.h"

namespace engine {
class Random;
class Rigidbody;
class Scene;
}  // namespace engine
class MouseDraw;

namespace content {

/// Course sizes, world units.
inline constexpr float kPushLaneHalfWidth = 1.5f;
inline constexpr float kPushFloorDepth = 1.2f;
/// The character's start on the first floor.
inline constexpr float kPushStartZ = 0.6f;

struct PushItem {
  enum class Kind { Fruit, Book, Trap, Wall, Pad, ShelfFruit, ShelfBook };
  Kind kind = Kind::Fruit;
  /// Distance from the floor's near edge.
  float at = 0.f;
};

struct PushFloorPlan {
  float nearZ = 0.f, farZ = 0.f;  // the floor's ends
  float topY = 0.f;               // height of its walkable top
  bool win = false;               // the checkered win floor
  bool padGap = false;            // the gap after it is a long one, jumped from a spring pad
  std::vector<PushItem> items;
};

struct PushPlan {
  int level = 1;
  std::vector<PushFloorPlan> floors;  // the win floor last
  float centreZ = 0.f;                // the centre cube's near face
  /// The size (tenths) a player who takes every pickup on the lane and every trap has when reaching
  /// each wall, in course order; all at least 9 before the win floor.
  std::vector<int> sizeAtWalls;
};

/// Floors before the win floor, walls before the win floor, traps and spring pads of a level.
int pushFloorCount(int level);
int pushWallCount(int level);
int pushTrapCount(int level);
int pushPadCount(int level);

/// The layout of a level; levels above 10 keep the length of level 10.
PushPlan planPushCourse(int level, engine::Random& random);

/// Builds and rebuilds the course below its object.
class PushCourse : public engine::Component {
 public:
  /// The stroke capture among this object's children; kept across rebuilds.
  engine::Handle<MouseDraw> draw;
  /// The character's body: the only one the spring pads launch.
  engine::Handle<engine::Rigidbody> character;
  /// Handed to the autoplayer after every build: the floors' walkable tops and the spring pads.
  std::vector<engine::Handle<engine::GameObject>> floorTops, pads;

  /// Lays out `level` and builds it (the old course goes at once); the drawing start goes to the
  /// first floor's marker. The same level always gets the same details in one scene.
  void Build(int level);
  const PushPlan& plan() const { return plan_; }
  /// Where the character starts, feet on the first floor.
  engine::Vec3 startPosition() const;

 private:
  void buildFloor(const PushFloorPlan& f, int index);
  PushPlan plan_;
  uint64_t seed_ = 0;
  bool seeded_ = false;
};

/// Registers the course's templates in the scene (once): the burst effect of a wall cube, an apple,
/// a book stack, a trap, a spring pad.
struct PushTemplates {
  const engine::Template* burst = nullptr;
  const engine::Template* fruit = nullptr;
  const engine::Template* book = nullptr;
  const engine::Template* trap = nullptr;
  const engine::Template* pad = nullptr;
};
PushTemplates pushTemplates(engine::Scene& scene);

/// Builds a wall of cubes with its cost label below `parent`, centred on the lane at `z`, standing on
/// `floorY`; every cube bursts with `burst`.
engine::GameObject* buildPushWall(engine::Scene& scene, engine::GameObject& parent, float z, float floorY,
                                  const engine::Template* burst);

/// The push mode's drawn steps ("PushStep", "PushEndStep"): solid blocks the character runs up, each
/// in a slightly larger trigger volume that lifts it onto the block and, at the front step, makes it
/// jump off.
struct PushStepTemplates {
  const engine::Template* step = nullptr;
  const engine::Template* endStep = nullptr;
};
PushStepTemplates pushStepTemplates(engine::Scene& scene);

}  // namespace content
