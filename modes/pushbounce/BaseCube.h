#pragma once
// A cube of the column the cube runner stands on. Minimal form: its place in the column and whether a
// wall has knocked it off, which the runner's controller reads; the bounce-cube work completes it in
// place (queries, knock-off, the delayed drop).

#include "engine/Component.h"

class BaseCube : public engine::Component {
 public:
  /// Place in the column counted from the bottom (0 = bottom).
  int index = 0;
  /// Knocked off by a wall: the controller no longer moves it.
  bool ifKnockWall = false;
};
