#pragma once
// The scenes the executables can start, by mode name (`--mode NAME`). Each builder fills an empty
// scene and returns the probes the runners read for their reports.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
class Policy;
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
  /// The learned policy the command line chose (`--policy`): every learned agent of the scene runs
  /// it. The runner hands it to the scene's agent loop before the scene is built. Null: none chosen.
  std::shared_ptr<const engine::Policy> policy = {};
  /// Asks the runner to leave this scene for the scene of another mode once the frame ends (the mode
  /// menu's cards, every mode's back control). Empty where no runner can switch scenes.
  std::function<void(std::string_view mode)> openScene = {};
  /// Asks the application to quit once the frame ends (back in the menu). Empty: nothing to quit.
  std::function<void()> quit = {};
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
  /// For the mode menu: the card's title and its one-line hint of how the mode is played. A scene
  /// without a title (a developer's scene) gets no card.
  std::string_view title = {};
  std::string_view hint = {};
};

/// Name of the mode menu's scene.
inline constexpr std::string_view kMenuMode = "menu";

/// Every scene, the default first.
const std::vector<SceneEntry>& sceneEntries();
/// The scenes with a card in the mode menu, in table order.
std::vector<const SceneEntry*> playableScenes();
/// The scene of a mode, or null.
const SceneEntry* findScene(std::string_view mode);

}  // namespace content
