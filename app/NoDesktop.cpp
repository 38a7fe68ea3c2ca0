// Stand-in for the desktop window in builds without it (TAMBLO_DESKTOP off or not yet present).

#include <cstdio>

#include "app/Desktop.h"

namespace app {

int runDesktop(const Options&) {
  std::fputs("tamblo: the desktop window is not part of this build; run with --headless\n", stderr);
  return 1;
}

}  // namespace app
