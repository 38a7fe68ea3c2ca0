#pragma once
// One group of the wall course (a wall with what stands before it). When created it joins the list of
// groups of the builder above it; when it starts it takes the next place in the course: the highest
// indexTag among the builder's groups + 1.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

class CreateWallLevel;

class GameWallGroup : public engine::Component {
 public:
  /// The group's place in the course, 1 for the first; 0 until it starts.
  int32_t indexTag = 0;
  /// The course builder among its ancestors (found when it starts).
  engine::Handle<CreateWallLevel> createWallLevel;

  void awake() override;
  void start() override;
};
