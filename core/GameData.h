#pragma once
// Constants shared by several modes.

struct GameData {
  /// Base number of tower flats built at the end of a level.
  static constexpr int startFlatNum = 100;
  /// Name of the scene object that carries the player's character.
  static constexpr const char* playerName = "TambloPlayerV1.3";
};
