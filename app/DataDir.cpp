/*
 * Picks the data directory from the environment; a relative XDG_DATA_HOME is skipped, as the XDG
 * specification asks, and HOME comes next.
 */
#include "app/DataDir.h"

#include <cstdlib>

namespace app {

std::filesystem::path defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "Tamblo";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "Tamblo";
  return "TambloData";
}

}  // namespace app
