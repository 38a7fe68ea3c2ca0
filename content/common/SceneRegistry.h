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
};

/// One racer of a race as the end summary lists it.
struct RacerLine {
  std::string name;      // the name it shows (its object's name when it shows none)
  std::string tag;       // "Player" or "AiPlayer"
  int rank = 0;          // 1 for the leader; 0 before the first ranking
  float progress = 0.f;  // along the track, 0 at the start to 1 at the podium
  bool finished = false; // reached the podium
  bool out = false;      // fell or was thrown off the track
  float stall = 0.f;     // its longest stretch of play without getting on, seconds
};

/// Read-outs of a running scene; any may be empty when the mode has no such thing.
struct SceneProbe {
  std::function<std::string()> state;  // the game state's name ("WaitPlay", "Play", ...)
  std::function<int()> level;          // the level being played
  std::function<int()> coins;          // the coins held
  std::function<std::vector<RacerLine>()> racers;  // the racers of a race, in scene order
  /// Sets the listener told the name of each sound cue that plays ("PlayshortWood", ...).
  std::function<void(std::function<void(const char* cue)>)> listenSounds;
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
