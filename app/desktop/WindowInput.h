#pragma once
// The window's mouse, touch and key events turned into the game's input, in canvas pixels.
//
// A finger is seen once, as a touch: the mouse events SDL makes from touches (SDL_TOUCH_MOUSEID)
// are dropped, and the desktop asks SDL not to make them at all. A press on the letterbox bars is
// no press; a press on the settings button or the open settings panel goes to the panel and the
// game never sees it. Keys reach the game by SDL's key names, except F11 (fullscreen).

#include <SDL.h>

#include <functional>
#include <map>

#include "app/desktop/Letterbox.h"
#include "app/desktop/SettingsPanel.h"
#include "engine/Input.h"

namespace app {

class WindowInput {
 public:
  WindowInput(engine::Input& input, SettingsPanel& panel) : input_(input), panel_(panel) {}

  /// Handles one event; `window` is the window's size in points. False when it is not input.
  bool handle(const SDL_Event& e, engine::Vec2 window);
  /// Forgets every held pointer and releases them in the game (focus lost).
  void releaseAll();

  /// Called when the panel changed a setting.
  std::function<void()> onSettingsChanged;
  /// Called when F11 goes down.
  std::function<void()> onToggleFullscreen;

 private:
  void down(engine::Vec2 windowPoint, int finger, bool mouse, int button);
  void move(engine::Vec2 windowPoint, int finger, bool mouse);
  void up(engine::Vec2 windowPoint, int finger, bool mouse, int button);
  int fingerDown(SDL_FingerID f);
  int findFinger(SDL_FingerID f) const;

  engine::Input& input_;
  SettingsPanel& panel_;
  Letterbox box_;
  std::map<SDL_FingerID, int> fingers_;  // SDL's ids to small ones (0, 1, ...), the lowest free first
  // Pointers (finger id, or -1 - button for the mouse) held by the panel, or by the game.
  std::map<int, bool> panelHeld_;
  std::map<int, bool> gameHeld_;
};

}  // namespace app
