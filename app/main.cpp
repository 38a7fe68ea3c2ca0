// The `tamblo` executable: the desktop game, or with --headless the scene runner.

#include <cstdio>
#include <string>
#include <variant>

#include "app/Desktop.h"
#include "app/Headless.h"
#include "app/Options.h"

// Parses the command line and picks one action: a parse error goes to stderr with exit code 2,
// help wins over version and both exit with 0, and otherwise the headless or desktop run supplies
// the exit code.
int main(int argc, char** argv) {
  auto parsed = app::parseOptions(argc, argv);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "tamblo: %s\n", error->c_str());
    return 2;
  }
  const app::Options& options = std::get<app::Options>(parsed);
  if (options.help) {
    std::fputs(app::usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(app::versionText().c_str(), stdout);
    return 0;
  }
  if (options.headless) return app::runHeadless(options);
  return app::runDesktop(options);
}
