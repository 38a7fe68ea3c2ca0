#pragma once
// Marks a wall that has been attacked once already (it sits on the wall, above its cubes).

#include "engine/Component.h"

class AttackedWall : public engine::Component {
 public:
  bool ifAttacked = false;
};
