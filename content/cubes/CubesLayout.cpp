#include "content/cubes/CubesLayout.h"

#include <algorithm>

#include "engine/Random.h"

namespace content {

namespace {
// The first wall comes before a runner that is never steered can have caught five cubes (the first
// three loose things come at once, one more each 1.8 s, each about 1.7 s in the air).
constexpr float kFirstWallZ = 40.f;
constexpr float kSecondWallZ = 170.f;
constexpr float kWallSpacing = 90.f;
constexpr float kFinishAfterLastWall = 40.f;
}  // namespace

float cubesStackX(int stack) { return kCubeSize * static_cast<float>(stack - kMiddleStack); }

CubesLayout makeCubesLayout(int level, engine::Random& random) {
  const int l = std::clamp(level, 1, 10);
  CubesLayout layout;
  const int walls = 2 + l / 3;
  for (int i = 0; i < walls; ++i) {
    CubesWallLayout w;
    w.z = i == 0 ? kFirstWallZ : kSecondWallZ + kWallSpacing * static_cast<float>(i - 1);
    // The wall's height grows with the level; the first one is the tallest there is.
    const int tallest = std::min(kMaxWallHeight, 2 + l / 2);
    const int height = i == 0 ? kMaxWallHeight : random.range(std::max(2, tallest - 2), tallest + 1);
    w.heights.fill(height);
    // A lower part of one or two stacks, one cube high; on the first wall a gap, never in the starting
    // lane: the first wall asks for steering only.
    int low = random.range(0, kWallStacks);
    if (i == 0 && low == kMiddleStack) low = random.range(0, 2) == 0 ? 1 : 3;
    const int lowHeight = i == 0 ? 0 : 1;
    w.heights[static_cast<size_t>(low)] = lowHeight;
    const int wide = random.range(0, 3);  // sometimes the neighbour too
    const int next = low + (low == kWallStacks - 1 ? -1 : 1);
    if (wide == 0 && !(i == 0 && next == kMiddleStack)) w.heights[static_cast<size_t>(next)] = lowHeight;
    layout.walls.push_back(w);
  }
  layout.finishZ = layout.walls.back().z + kFinishAfterLastWall;
  return layout;
}

}  // namespace content
