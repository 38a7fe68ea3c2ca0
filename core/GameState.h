#pragma once
// The one current state of a level, held by GameStatusManager::singleton.

#include <cstdint>

enum class GameState : int32_t {
  WaitPlay = 0,    // set up, waiting for the first tap; characters stand still
  Play = 1,        // being played
  Lost = 2,        // lost; the lose screen shows
  DirectPlay = 3,  // a tutorial pause inside play: the world holds still until the player acts
  Win = 4,         // the goal is reached; the celebration runs
  WinDance = 5,    // the celebration's dance phase
  WinPass = 6,     // passed; the win screen shows
};

/// The state's name as the runners print it ("WaitPlay", "Play", ...); "?" for a value out of range.
const char* GameStateName(GameState state);
