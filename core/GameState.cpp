/*
 * Returns string literals, so callers may keep the pointer and need not free it.
 */
#include "core/GameState.h"

const char* GameStateName(GameState state) {
  switch (state) {
    case GameState::WaitPlay: return "WaitPlay";
    case GameState::Play: return "Play";
    case GameState::Lost: return "Lost";
    case GameState::DirectPlay: return "DirectPlay";
    case GameState::Win: return "Win";
    case GameState::WinDance: return "WinDance";
    case GameState::WinPass: return "WinPass";
  }
  // Reached only by a value outside the enum.
  return "?";
}
