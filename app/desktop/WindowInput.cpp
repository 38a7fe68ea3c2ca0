/*
 * Each event refits the letterbox to the current window size, then takes a pointer or key path.
 * Pointer positions are mapped to canvas pixels, and an accepted press is recorded as held by
 * either the panel or the game; that record decides who gets the release, wherever the pointer has
 * moved since. Fingers first go through a small-id table, whose entries last from touch down to
 * touch up or releaseAll.
 */
#include "app/desktop/WindowInput.h"

#include <algorithm>

namespace app {

using engine::Vec2;

int WindowInput::fingerDown(SDL_FingerID f) {
  // With ids 0 and 1 in use, a third finger gets 2; once 0 lifts, the next finger gets 0 again.
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& kv) { return kv.second == id; })) ++id;
  fingers_[f] = id;
  return id;
}

int WindowInput::findFinger(SDL_FingerID f) const {
  auto it = fingers_.find(f);
  return it == fingers_.end() ? -1 : it->second;
}

void WindowInput::down(Vec2 wp, int finger, bool mouse, int button) {
  Vec2 c = box_.toCanvas(wp);
  if (!box_.inside(c)) return;  // a press on the bars is no press
  // Mouse buttons 0, 1 and 2 become -1, -2 and -3, so they can't collide with finger ids, which
  // start at 0.
  int key = mouse ? -1 - button : finger;
  if (button == 0 && panel_.press(c)) {
    panelHeld_[key] = true;
    return;
  }
  gameHeld_[key] = true;
  if (mouse)
    input_.mouseDown(c, button);
  else
    input_.touchDown(finger, c);
}

void WindowInput::move(Vec2 wp, int finger, bool mouse) {
  // Clamping lets a drag that leaves the canvas carry on at its edge.
  Vec2 c = box_.clamp(box_.toCanvas(wp));
  if (mouse)
    input_.mouseMove(c);
  else if (gameHeld_.count(finger))
    input_.touchMove(finger, c);
}

void WindowInput::up(Vec2 wp, int finger, bool mouse, int button) {
  Vec2 c = box_.clamp(box_.toCanvas(wp));
  int key = mouse ? -1 - button : finger;
  if (panelHeld_.erase(key)) {
    panel_.release(c);
    if (onSettingsChanged) onSettingsChanged();
    return;
  }
  // A release of a press the game never saw (it began on the bars) is not the game's either.
  if (!gameHeld_.erase(key)) return;
  if (mouse)
    input_.mouseUp(c, button);
  else
    input_.touchUp(finger, c);
}

void WindowInput::releaseAll() {
  input_.releaseAll();
  fingers_.clear();
  panelHeld_.clear();
  gameHeld_.clear();
}

bool WindowInput::handle(const SDL_Event& e, Vec2 window) {
  box_ = Letterbox::fit(window, input_.screenSize());
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // SDL's copy of a touch: the touch counts
      int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
      Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      if (e.type == SDL_MOUSEBUTTONDOWN)
        down(p, 0, true, button);
      else
        up(p, 0, true, button);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        move({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, 0, true);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window: x 0.5 in an 800-wide window is 400.
      Vec2 p{e.tfinger.x * window.x, e.tfinger.y * window.y};
      if (e.type == SDL_FINGERDOWN) {
        down(p, fingerDown(e.tfinger.fingerId), false, 0);
        return true;
      }
      int id = findFinger(e.tfinger.fingerId);
      // After releaseAll a finger still on the glass is unknown, so its motion and lift are
      // ignored until it touches again.
      if (id < 0) return true;
      if (e.type == SDL_FINGERMOTION) {
        move(p, id, false);
      } else {
        up(p, id, false, 0);
        // Frees the id for the next touch, even when the press began on the bars.
        fingers_.erase(e.tfinger.fingerId);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;
      SDL_Keycode k = e.key.keysym.sym;
      if (k == SDLK_F11) {
        if (e.type == SDL_KEYDOWN && onToggleFullscreen) onToggleFullscreen();
        return true;
      }
      // A phone's back key is the game's Escape.
      const char* name = k == SDLK_AC_BACK ? "Escape" : SDL_GetKeyName(k);
      if (!name || !*name) return true;
      if (e.type == SDL_KEYDOWN)
        input_.keyPress(name);
      else
        input_.keyRelease(name);
      return true;
    }
    default: return false;
  }
}

}  // namespace app
