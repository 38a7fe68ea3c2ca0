#include "content/cubes/CubesLayout.h"

#include <algorithm>

#include "engine/Random.h"

namespace content {

namespace {
constexpr float kFirstWallZ = 80.f;  // about 9 s of running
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
    w.z = kFirstWallZ + kWallSpacing * static_cast<float>(i);
    // The wall's height grows with the level; the first one is the tallest there is.
    const int tallest = std::min(kMaxWallHeight, 2 + l / 2);
    const int height = i == 0 ? kMaxWallHeight : random.range(std::max(2, tallest - 2), tallest + 1);
    w.heights.fill(height);
    // A lower part of one or two stacks, one cube high: never in the starting lane on the first wall.
    int low = random.range(0, kWallStacks);
    if (i == 0 && low == kMiddleStack) low = random.range(0, 2) == 0 ? 1 : 3;
    w.heights[static_cast<size_t>(low)] = 1;
    const int wide = random.range(0, 3);  // sometimes the neighbour too
    const int next = low + (low == kWallStacks - 1 ? -1 : 1);
    if (wide == 0 && !(i == 0 && next == kMiddleStack)) w.heights[static_cast<size_t>(next)] = 1;
    layout.walls.push_back(w);
  }
  layout.finishZ = layout.walls.back().z + kFinishAfterLastWall;
  return layout;
}

}  // namespace content
