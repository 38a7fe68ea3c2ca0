#pragma once
// The sword course as numbers, made from the level number and the scene's random draws: panel walls
// of two or three panels, "Wall" blocks to steer round, fruit walls, the finish line. Along +z from
// the start at z = 0, between side walls at x = -kSideWallX and +kSideWallX.
//
// The course grows with the level up to level 10 and keeps that length beyond. Every level can be
// won: taking the panel that leaves the most swords at each wall keeps the count above the fruits of
// every fruit wall (and no panel of a wall can ever leave more than that best one, so the count stays
// at most 60 whatever is taken). A block stands in the starting lane soon after the start.

#include <vector>

namespace engine {
class Random;
}

namespace content {

/// Side walls' centre x, world units.
inline constexpr float kSideWallX = 5.f;
/// The count a run starts with.
inline constexpr int kStartSwords = 1;
/// The most swords a course can ever give.
inline constexpr int kMaxSwords = 60;

struct SwordsPanel {
  float x = 0.f, width = 1.f;
  int addType = 0;  // 0 add, 1 multiply, 2 gamble
  int addNum = 0;
};
struct SwordsPanelWall {
  float z = 0.f;
  std::vector<SwordsPanel> panels;  // left to right
};
struct SwordsBlock {
  float x = 0.f, z = 0.f;
};
struct SwordsFruitWall {
  float triggerZ = 0.f, z = 0.f;
  int fruits = 0;
};

struct SwordsLayout {
  int level = 1;
  float finishZ = 0.f;
  /// Where the ground and the side walls end.
  float endZ = 0.f;
  std::vector<SwordsPanelWall> panelWalls;
  std::vector<SwordsBlock> blocks;
  std::vector<SwordsFruitWall> fruitWalls;
};

/// Block size, world units (x, y, z).
inline constexpr float kBlockWidth = 2.f, kBlockHeight = 1.6f, kBlockDepth = 1.f;

SwordsLayout makeSwordsLayout(int level, engine::Random& random);

/// The count after a panel; a gamble counts with its best draw when `best`, its worst otherwise.
int swordsAfterPanel(int count, const SwordsPanel& panel, bool best);

}  // namespace content
