#pragma once
// The headless runner: plays a scene without a window and prints what happened as JSON lines.

#include <iosfwd>

#include "app/Options.h"

namespace content {
struct SceneEntry;
}

namespace app {

/// Runs `options.mode` for the asked frames and returns the exit code (0, or 2 for a bad input
/// file, which is checked before anything runs). JSON lines go to `out`, messages to `err`.
/// `scene` replaces the registered scene of `options.mode` (tests bring their own).
int runHeadless(const Options& options, std::ostream& out, std::ostream& err,
                const content::SceneEntry* scene = nullptr);
int runHeadless(const Options& options);

}  // namespace app
