#pragma once
// The cube tower course of a level: the barrier walls across the lane (five stacks of cubes each, one
// height per stack) and the finish line. The course grows with the level up to level 10; the seed
// varies where the lower parts stand and how tall the rest is. The first wall stands within the
// first 5 s of running, too tall to clear in the starting lane (the middle stack), with a gap to steer
// to; later walls have a lower part one cube high.

#include <array>
#include <vector>

namespace engine {
class Random;
}

namespace content {

/// One cube of the column or of a wall, world units.
inline constexpr float kCubeSize = 1.6f;
/// Stacks of a wall across the lane, centred at x = -3.2, -1.6, 0, 1.6, 3.2.
inline constexpr int kWallStacks = 5;
inline constexpr int kMiddleStack = 2;
/// Tallest wall, cubes.
inline constexpr int kMaxWallHeight = 5;
/// The runner's speed (the controller's run), units/s.
inline constexpr float kCubesRunSpeed = 9.f;

struct CubesWallLayout {
  float z = 0.f;
  std::array<int, kWallStacks> heights{};
};

struct CubesLayout {
  std::vector<CubesWallLayout> walls;
  float finishZ = 0.f;
};

/// x of a wall stack's centre.
float cubesStackX(int stack);
/// The course of `level` (levels past 10 are built like 10).
CubesLayout makeCubesLayout(int level, engine::Random& random);

}  // namespace content
