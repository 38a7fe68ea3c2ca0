#pragma once
// Holds the one game state of a scene and the common win. Every scene has exactly one; all other
// code reaches it through `singleton`, which is set when the component is created and cleared when
// it goes. Creating it also switches the engine's ordinary log output off for the rest of the run
// (errors are still recorded).

#include "core/GameState.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}

class GameStatusManager : public engine::Component {
 public:
  static GameStatusManager* singleton;

  GameState gameState = GameState::WaitPlay;
  /// The tap-to-start panel; TapStartShow registers its object here when it starts.
  engine::Handle<engine::GameObject> tapStartShow;

  /// True only in Play (not in the tutorial pause DirectPlay).
  bool IfPlay() const { return gameState == GameState::Play; }
  /// Pauses the game clock (time scale 0).
  void StopGame();
  /// Restores the normal game clock (time scale 1).
  void ResumeGame();
  /// Win -> WinDance; any other state is left alone.
  void SetGameWinDance();
  /// Win -> WinPass; any other state is left alone.
  void SetGameWinWinPass();
  /// The common win: the win screen shows, the state becomes WinPass, the stored level goes up by one.
  void GameWin();
  /// For the scene's controls: in WaitPlay shows the tap-to-start panel again; in WinPass or WinDance
  /// shows the win screen.
  void StartShowAndEndSHowDeal();

  void awake() override;
  void onDestroy() override;
};
