#pragma once
// Builds its wall's grid of cubes when created: `rows` x `columns` cubes of `cubeSize`, side by side
// along the object's x axis and stacked up from its origin, centred on it. Each cube (tag "Wall")
// carries WallCubeOne and a box collider; the wall holds them all in one kinematic body, so the
// standing wall holds still (and costs the physics one body) until it bursts.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Template.h"

class CreateWall : public engine::Component {
 public:
  int rows = 3;
  int columns = 6;
  /// Edge of one cube, world units.
  float cubeSize = 0.75f;
  /// The cubes' colours, row by row from the bottom, repeating.
  std::vector<engine::Vec4> colours{engine::Vec4(0.85f, 0.55f, 0.3f, 1.f)};
  /// The burst effect every cube spawns. Setting.
  const engine::Template* BlastObject = nullptr;
  /// No wall holds more cubes than this on a side.
  static constexpr int kMaxSide = 32;

  void awake() override;
};
