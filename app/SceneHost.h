#pragma once
// The scene a runner shows, and the switches between scenes: the mode menu opens a mode, a mode's
// back control returns to the menu, back in the menu quits. A scene asks during a frame; the host
// carries the switch out between frames, when nothing of the old scene is running: it flushes the
// store, tears the old scene down whole (a level left in the middle reports nothing) and builds the
// new one with the same seed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "content/common/SceneRegistry.h"

namespace engine {
class Scene;
struct Services;
}  // namespace engine

namespace app {

class SceneHost {
 public:
  /// `base` carries the command line's level and autoplay; the level is applied to the first scene only.
  SceneHost(engine::Services& services, uint64_t seed, content::SceneSettings base);
  ~SceneHost();

  /// Builds the scene of `entry`, replacing the current one at once (call between frames).
  void open(const content::SceneEntry& entry);

  /// Carries out what the scene asked during the last frame. True when a new scene was opened.
  bool applyRequests();
  /// The game asked to quit: the menu's back, or a scene's own quit request (the arena's back key)
  /// where that scene was not opened from the menu (from the menu, the host goes back to it instead).
  bool quitRequested() const;
  /// Asks to quit after this frame (as the menu's back does).
  void requestQuit() { quit_ = true; }

  engine::Scene& scene() { return *scene_; }
  const content::SceneProbe& probe() const { return probe_; }
  const content::SceneEntry& entry() const { return *entry_; }

  /// Called after each scene is built (the window connects its sound and input).
  std::function<void(engine::Scene&)> onOpened;

 private:
  engine::Services& services_;
  uint64_t seed_;
  content::SceneSettings base_;
  std::unique_ptr<engine::Scene> scene_;
  const content::SceneEntry* entry_ = nullptr;
  content::SceneProbe probe_;
  std::string pending_;
  bool quit_ = false;
  bool first_ = true;
  bool fromMenu_ = false;  // the current scene was opened from the menu
};

}  // namespace app
