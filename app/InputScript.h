#pragma once
// Timed input for the headless runner: a JSON list of events, each applied at the start of the frame
// whose time span holds its time.
//
//   [{"t":0.5,"kind":"down","x":540,"y":300},            mouse (left button): down / move / up
//    {"t":0.6,"kind":"move","x":600,"y":300,"finger":0}, a touch: "finger" set; down / move / up /
//                                                        cancel / stationary
//    {"t":1.0,"kind":"key","key":"Return"}]              a key pressed and released (SDL's names)
//
// Positions are logical screen pixels, origin bottom-left. Any other shape is rejected with a message
// naming the entry and its line.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Input.h"

namespace app {

struct ScriptEvent {
  double t = 0.0;
  engine::InputEvent event;
};

/// The events in time order (ties keep the file's order), or a message naming what is wrong.
std::variant<std::vector<ScriptEvent>, std::string> parseInputScript(std::string_view text);
/// Reads and parses a file; the message names the file.
std::variant<std::vector<ScriptEvent>, std::string> loadInputScript(const std::string& path);

}  // namespace app
