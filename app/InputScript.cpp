/*
 * Turns a JSON list into input events sorted by time, or into one message about the first fault
 * found. The text is parsed as JSON first, then scanned a second time to learn the line of each
 * entry, because the parsed document keeps no positions. Each entry is then checked in file order
 * and yields no event, one, or two. The file loader only adds the reading and puts the path in
 * front of a message.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/FileStore.h"

namespace app {

using nlohmann::json;

namespace {

constexpr double kMaxTime = 1e7;
constexpr double kMaxCoordinate = 1e6;
constexpr int64_t kMaxFinger = 1000;
constexpr size_t kMaxKeyName = 64;

int lineAt(std::string_view text, size_t byte) {
  byte = std::min(byte, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(byte), '\n'));
}

/// The line of each element of the top-level array (the text is valid JSON).
std::vector<int> entryLines(std::string_view text) {
  std::vector<int> lines;
  int line = 1, depth = 0;
  bool inString = false, escaped = false, expectValue = false;
  for (char c : text) {
    if (c == '\n') ++line;
    // Brackets, commas and quotes inside a string must not change depth, so a string is skipped up
    // to its unescaped closing quote.
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    // Runs before depth is raised, so an entry that is itself an object or array is recorded at
    // its opening character. The test for ']' keeps an empty list from gaining an entry.
    if (depth == 1 && expectValue && c != ']') {
      lines.push_back(line);
      expectValue = false;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      ++depth;
      if (depth == 1) expectValue = true;
    } else if (c == ']' || c == '}') --depth;
    else if (c == ',' && depth == 1) expectValue = true;
  }
  return lines;
}

// Needs an object in e. False covers a missing key, a non-number and a non-finite value.
bool number(const json& e, const char* key, double& out) {
  auto it = e.find(key);
  if (it == e.end() || !it->is_number()) return false;
  out = it->get<double>();
  return std::isfinite(out);
}

}  // namespace

std::variant<std::vector<ScriptEvent>, std::string> parseInputScript(std::string_view text) {
  json doc;
  try {
    doc = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    // The library counts bytes from 1, while lineAt wants the number of bytes before the fault.
    const size_t byte = e.byte > 0 ? e.byte - 1 : 0;
    std::string why = e.what();
    if (const size_t p = why.find("syntax error"); p != std::string::npos) why = why.substr(p);
    return "line " + std::to_string(lineAt(text, byte)) + ": not valid JSON (" + why + ")";
  } catch (const json::exception& e) {
    // Reached for errors other than syntax, such as a number too large for a double, which carry
    // no byte position.
    return std::string("not valid JSON (") + e.what() + ")";
  }
  if (!doc.is_array()) return std::string("line 1: expected a list of events [ {...}, ... ]");
  const std::vector<int> lines = entryLines(text);

  std::vector<ScriptEvent> events;
  events.reserve(doc.size());
  for (size_t i = 0; i < doc.size(); ++i) {
    const json& e = doc[i];
    const int line = i < lines.size() ? lines[i] : 0;
    auto fail = [&](const std::string& why) {
      return "entry " + std::to_string(i + 1) + " (line " + std::to_string(line) + "): " + why;
    };
    if (!e.is_object()) return fail("expected an object like {\"t\":0.5,\"kind\":\"down\",\"x\":540,\"y\":300}");
    // Unknown fields are refused so that a misspelled optional field such as "finger" cannot
    // silently turn a touch into a mouse event.
    for (const auto& [key, value] : e.items())
      if (key != "t" && key != "kind" && key != "x" && key != "y" && key != "finger" && key != "key")
        return fail("unknown field \"" + key + "\"");
    ScriptEvent ev;
    if (!number(e, "t", ev.t) || ev.t < 0 || ev.t > kMaxTime) return fail("\"t\" must be a time in seconds, 0 or more");
    auto kindIt = e.find("kind");
    if (kindIt == e.end() || !kindIt->is_string()) return fail("\"kind\" must be one of down, move, up, cancel, stationary, key");
    const std::string& kind = kindIt->get_ref<const std::string&>();
    const bool hasFinger = e.contains("finger");
    const bool hasX = e.contains("x"), hasY = e.contains("y");

    if (kind == "key") {
      auto k = e.find("key");
      if (k == e.end() || !k->is_string() || k->get_ref<const std::string&>().empty() ||
          k->get_ref<const std::string&>().size() > kMaxKeyName)
        return fail("a key event needs \"key\": a key name such as \"Return\", \"Escape\" or \"W\"");
      if (hasFinger || hasX || hasY) return fail("a key event takes no \"finger\", \"x\" or \"y\"");
      ev.event = {engine::InputEvent::Kind::KeyDown, 0, {}, k->get<std::string>()};
      // One entry becomes two events with the same t; the press is pushed first and the stable
      // sort below keeps it first.
      events.push_back(ev);
      ev.event.kind = engine::InputEvent::Kind::KeyUp;
      events.push_back(ev);
      continue;
    }
    if (e.contains("key")) return fail("only a key event takes \"key\"");
    if (kind != "down" && kind != "move" && kind != "up" && kind != "cancel" && kind != "stationary")
      return fail("unknown kind \"" + kind + "\" (down, move, up, cancel, stationary, key)");
    // Stays -1 for the mouse; 0 is a valid finger number, so it cannot serve as the marker.
    int finger = -1;
    if (hasFinger) {
      const json& f = e["finger"];
      if (!f.is_number_integer() || f.get<int64_t>() < 0 || f.get<int64_t>() > kMaxFinger)
        return fail("\"finger\" must be a finger number from 0 to " + std::to_string(kMaxFinger));
      finger = static_cast<int>(f.get<int64_t>());
    } else if (kind == "cancel" || kind == "stationary") {
      return fail("\"" + kind + "\" is for touches: it needs \"finger\"");
    }
    double x = 0, y = 0;
    const bool needsPosition = kind == "down" || kind == "move" || kind == "up";
    // A cancel may leave out both coordinates and then carries position (0, 0), but giving just
    // one of them is an error.
    if (needsPosition || hasX || hasY) {
      if (!number(e, "x", x) || !number(e, "y", y) || std::fabs(x) > kMaxCoordinate || std::fabs(y) > kMaxCoordinate)
        return fail("\"x\" and \"y\" must be screen positions in pixels");
    }
    // Skipped only after its finger and any position were checked, so a malformed stationary entry
    // still fails.
    if (kind == "stationary") continue;  // a held finger stays put by itself
    using K = engine::InputEvent::Kind;
    K k;
    if (finger >= 0) {
      // The last case can only be cancel, because unknown kinds, keys and stationary have been
      // dealt with above.
      k = kind == "down" ? K::TouchDown : kind == "move" ? K::TouchMove : kind == "up" ? K::TouchUp : K::TouchCancel;
    } else {
      k = kind == "down" ? K::MouseDown : kind == "move" ? K::MouseMove : K::MouseUp;
    }
    ev.event = {k, finger >= 0 ? finger : 0, engine::Vec2(static_cast<float>(x), static_cast<float>(y)), {}};
    events.push_back(ev);
  }
  // Stability matters for ties: an unstable sort could put a release before its press when both
  // share one time.
  std::stable_sort(events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.t < b.t; });
  return events;
}

std::variant<std::vector<ScriptEvent>, std::string> loadInputScript(const std::string& path) {
  auto text = engine::readFile(path);
  if (!text) return "input file " + path + ": cannot be read";
  auto parsed = parseInputScript(*text);
  if (auto* error = std::get_if<std::string>(&parsed)) return "input file " + path + ": " + *error;
  return parsed;
}

}  // namespace app
