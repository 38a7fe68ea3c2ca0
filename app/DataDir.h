#pragma once
// Where the game keeps its stored settings and analytics queue when no --data-dir is given.

#include <filesystem>

namespace app {

/// $XDG_DATA_HOME/Tamblo, else $HOME/.local/share/Tamblo, else ./TambloData. (The desktop window uses
/// SDL's preference path, which follows the same rule on Linux.)
std::filesystem::path defaultDataDir();

/// The analytics queue file beside the settings.
inline constexpr const char* kAnalyticsQueueFile = "analytics.jsonl";

}  // namespace app
