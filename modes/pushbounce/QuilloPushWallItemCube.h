#pragma once
// One cube of a push wall. Its body stays kinematic until the wall is blasted. A cube without a burst
// template does not break its wall when touched.

#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"

class QuilloPushWallItemCube : public engine::Component {
 public:
  /// Spawned as this cube's burst. Setting.
  const engine::Template* BlastObject = nullptr;

  /// Spawns a copy of the burst at the cube's position, unrotated, below the cube's parent (the wall),
  /// so that it goes with the course.
  void BlastMe();
  /// Every wall cube in the scene.
  static std::vector<QuilloPushWallItemCube*> GetItemCube(engine::Scene& scene);
};
