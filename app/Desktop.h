#pragma once
// The desktop window (SDL2 + OpenGL). Built when TAMBLO_DESKTOP is on; without it, a stand-in says
// the window is not part of this build and returns 1.

#include "app/Options.h"

namespace app {

/// Opens the window, runs the chosen scene until closed (or for the given frames / seconds, then
/// saves the screenshot if asked) and returns the process exit code. The stored settings live in
/// `options.dataDir` when set, else in SDL's preference path for the game.
int runDesktop(const Options& options);

}  // namespace app
