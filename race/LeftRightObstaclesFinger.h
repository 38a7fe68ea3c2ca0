#pragma once
// The sideways shuttle of LeftRightObstacles, moving only before the game starts (WaitPlay).

#include "race/LeftRightObstacles.h"

class LeftRightObstaclesFinger : public LeftRightObstacles {
 protected:
  bool Moves(GameState state) const override { return state == GameState::WaitPlay; }
};
