#pragma once
// The command line of both runners (the desktop window and `--headless`), parsed into one struct.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace app {

struct Options {
  /// Run without a window and print JSON lines (`--headless`).
  bool headless = false;
  /// The scene to start (`--mode NAME`); defaults to the first registered scene.
  std::string mode;
  /// `--mode` was given (the window opens on the mode menu otherwise; the headless runner plays `mode`).
  bool modeGiven = false;
  /// The level to play (`--level N`, N >= 1); 0 keeps the stored level.
  int level = 0;
  /// The seed of the scene's random generator (`--seed S`).
  uint64_t seed = 1;
  /// How long to run: `--frames N` or `--seconds T` (game frames of `frameSeconds`). Both unset:
  /// the headless runner runs kDefaultHeadlessSeconds, the window runs until closed.
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  /// Timed input events (`--input FILE`, JSON).
  std::string inputFile;
  /// The learned policy every learned agent of the scene runs (`--policy FILE`, our policy JSON).
  std::string policyFile;
  /// Where the stored settings and the analytics queue live (`--data-dir DIR`); empty = default.
  std::string dataDir;
  /// Length of one frame in seconds (`--frame-seconds DT`, default 1/60).
  double frameSeconds = 1.0 / 60.0;
  /// A bot plays instead of the player (`--autoplay`).
  bool autoplay = false;
  /// The full look: sky, scenery, light and rounded figures (`--look on|off`, default on).
  bool look = true;
  /// Window size in pixels (`--window WxH`); the desktop window only.
  int windowWidth = 540;
  int windowHeight = 960;
  /// Save a PNG of the last frame to this file and exit (`--screenshot FILE`); desktop only.
  std::string screenshotFile;
  bool help = false;
  bool version = false;

  /// Frames to run for a given default length in seconds (frames, else seconds, else the default).
  int64_t frameCount(double defaultSeconds) const;
};

inline constexpr double kDefaultHeadlessSeconds = 10.0;

/// Parses argv; on a bad option returns a message naming it (the caller exits with code 2).
std::variant<Options, std::string> parseOptions(int argc, const char* const* argv);

/// The text `--help` prints.
std::string usage();
/// The text `--version` prints.
std::string versionText();

}  // namespace app
