/*
 * Sends messages to stderr under two switches and keeps recent error texts in memory for later
 * reading; silencing the error echo leaves the recording untouched.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine::log {

namespace {
bool gEnabled = true;
bool gQuiet = false;
std::vector<std::string>& errorList() {
  static std::vector<std::string> list;
  return list;
}
}  // namespace

void setEnabled(bool on) { gEnabled = on; }
bool enabled() { return gEnabled; }

void info(std::string_view text) {
  if (gEnabled) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

void error(std::string_view text) {
  errorList().emplace_back(text);
  // Caps the list: the 1001st error pushes out the oldest, so errors() returns at most the latest
  // 1000.
  if (errorList().size() > 1000) errorList().erase(errorList().begin());
  if (!gQuiet) std::fprintf(stderr, "error: %.*s\n", static_cast<int>(text.size()), text.data());
}

const std::vector<std::string>& errors() { return errorList(); }
void clearErrors() { errorList().clear(); }
void setQuietErrors(bool quiet) { gQuiet = quiet; }

}  // namespace engine::log
