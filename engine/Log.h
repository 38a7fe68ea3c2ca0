#pragma once
// The engine's log. The game switches ordinary output off when a scene starts; errors are always
// kept (and written to stderr unless quiet), so setup mistakes stay visible.

#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

void setEnabled(bool on);
bool enabled();
/// Ordinary output: dropped while the log is switched off.
void info(std::string_view text);
/// Error output: always recorded.
void error(std::string_view text);
/// Every error recorded since the last clear.
const std::vector<std::string>& errors();
void clearErrors();
/// Stops errors being echoed to stderr (tests, the headless runner's JSON output).
void setQuietErrors(bool quiet);

}  // namespace engine::log
