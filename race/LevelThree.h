#pragma once
// The up-and-down shuttle of UpAndDown with a distance of 1, no random start, moving only in Play.

#include "race/UpAndDown.h"

class LevelThree : public UpAndDown {
 public:
  void start() override;
  void update() override;
};
