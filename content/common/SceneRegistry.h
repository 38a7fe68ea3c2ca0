#pragma once
// The scenes the executables can start, by mode name (`--mode NAME`). Each builder fills an empty
// scene and returns the probes the runners read for their reports.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace content {

/// What the command line asks of a scene.
struct SceneSettings {
  /// The level to play; 0 keeps the stored one. The runner stores it before the scene is built.
  int level = 0;
  /// A bot plays through synthetic touches instead of the player.
  bool autoplay = false;
  /// The full look (sky, scenery, rounded figures); off keeps the plain pictures for comparison.
  /// Never changes the game's rules.
  bool look = true;
};

/// Read-outs of a running scene; any may be empty when the mode has no such thing.
struct SceneProbe {
  std::function<std::string()> state;  // the game state's name ("WaitPlay", "Play", ...)
  std::function<int()> level;          // the level being played
  std::function<int()> coins;          // the coins held
};

struct SceneEntry {
  std::string_view mode;
  std::string_view summary;
  std::function<SceneProbe(engine::Scene&, const SceneSettings&)> build;
};

/// Every scene, the default first.
const std::vector<SceneEntry>& sceneEntries();
/// The scene of a mode, or null.
const SceneEntry* findScene(std::string_view mode);

}  // namespace content
