/*
 * Turns the command line into an Options value or a single error message. parseOptions walks the
 * arguments once from left to right, splits off a value written after '=', and sends the name to a
 * branch that parses, checks and stores; the first fault returns at once and the partly filled
 * Options is dropped. The scene registry supplies the default mode, the accepted mode names and
 * the list shown in the help text. Frames and seconds are stored as given, and frameCount turns
 * them into a run length later.
 */
#include "app/Options.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <string_view>

#include "content/common/SceneRegistry.h"

#ifndef TAMBLO_VERSION
// Used when the build defines no version; a definition from the build must be a quoted string,
// since versionText appends it to one.
#define TAMBLO_VERSION "0.0.0"
#endif

namespace app {

namespace {

// The whole text has to be the number: "12abc" stops early and fails, as do a leading space or
// '+'. For an unsigned T a minus sign fails too, so a seed of -1 is refused instead of wrapping
// around.
template <class T>
bool parseInteger(std::string_view s, T& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

bool parseNumber(std::string_view s, double& out) {
  if (s.empty()) return false;
#ifdef __EMSCRIPTEN__
  // The browser build's standard library reads no floating-point numbers with from_chars: the same
  // plain decimal forms through strtod.
  for (char c : s)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == 'e' || c == 'E')) return false;
  // strtod needs a terminating null, which a string_view does not promise, hence the copy.
  const std::string text(s);
  char* stop = nullptr;
  out = std::strtod(text.c_str(), &stop);
  return stop == text.c_str() + text.size() && std::isfinite(out);
#else
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  // from_chars also reads "inf" and "nan", so the finite test is what keeps them out.
  return ec == std::errc() && p == end && std::isfinite(out);
#endif
}

// Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for the
// height and fails. The outputs may be changed even when the result is false.
bool parseSize(std::string_view s, int& w, int& h) {
  const size_t x = s.find('x');
  if (x == std::string_view::npos) return false;
  return parseInteger(s.substr(0, x), w) && parseInteger(s.substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 &&
         h <= 16384;
}

std::string modeList() {
  std::string list;
  for (const auto& e : content::sceneEntries()) {
    if (!list.empty()) list += ", ";
    list += e.mode;
  }
  return list;
}

}  // namespace

// An explicit frame count wins over any length in seconds.
int64_t Options::frameCount(double defaultSeconds) const {
  if (frames) return *frames;
  const double s = seconds ? *seconds : defaultSeconds;
  // Rounds a partial frame up: 0.5 s at 0.2 s per frame is 2.5, so 3 frames run. The small
  // subtraction keeps a quotient that lands a hair above a whole number, such as 600 for 10 s at
  // 1/60, from gaining an extra frame.
  return static_cast<int64_t>(std::ceil(s / frameSeconds - 1e-9));
}

std::variant<Options, std::string> parseOptions(int argc, const char* const* argv) {
  Options o;
  // Set before the loop so that --mode can replace it; modeGiven stays false, which tells this
  // default apart from a choice.
  if (!content::sceneEntries().empty()) o.mode = std::string(content::sceneEntries().front().mode);
  for (int i = 1; i < argc; ++i) {
    // A null argument becomes an empty one and ends as an unknown option.
    std::string_view arg = argv[i] ? argv[i] : "";
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    // Only arguments starting with "--" are split, and at the first '=', so "--input=a=b" gives
    // the value "a=b".
    if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    const std::string shown(name);
    // Refuses an inline value, so "--headless=off" is an error and cannot switch the option on by
    // accident.
    auto flag = [&](bool& b) -> std::optional<std::string> {
      if (inlineValue) return "option " + shown + " takes no value";
      b = true;
      return std::nullopt;
    };
    // The option's value: after '=' or the next argument.
    std::string_view value;
    // Moves i past a separate value so the loop does not read it as an option. The next argument
    // is taken whatever it starts with, which lets "--level -3" reach the range check and its own
    // message.
    auto takeValue = [&]() -> bool {
      if (inlineValue) {
        value = *inlineValue;
        return true;
      }
      if (i + 1 >= argc || !argv[i + 1]) return false;
      value = argv[++i];
      return true;
    };
    auto missing = [&] { return "option " + shown + " needs a value"; };
    // Quotes the value, so it may only be used after takeValue has succeeded.
    auto bad = [&](std::string_view what) {
      return "option " + shown + ": '" + std::string(value) + "' is not " + std::string(what);
    };

    std::optional<std::string> err;
    if (name == "--help" || name == "-h") {
      err = flag(o.help);
    } else if (name == "--version") {
      err = flag(o.version);
    } else if (name == "--headless") {
      err = flag(o.headless);
    } else if (name == "--autoplay") {
      err = flag(o.autoplay);
    } else if (name == "--mode") {
      if (!takeValue()) return missing();
      // Checked here rather than at start-up so that the message can list the valid names.
      if (!content::findScene(value)) return "option --mode: no mode '" + std::string(value) + "' (modes: " + modeList() + ")";
      o.mode = std::string(value);
      o.modeGiven = true;
    } else if (name == "--level") {
      if (!takeValue()) return missing();
      if (!parseInteger(value, o.level) || o.level < 0) return bad("a level number (1 or more, 0 keeps the stored one)");
    } else if (name == "--seed") {
      if (!takeValue()) return missing();
      if (!parseInteger(value, o.seed)) return bad("a seed (an unsigned integer)");
    } else if (name == "--frames") {
      if (!takeValue()) return missing();
      int64_t n = 0;
      if (!parseInteger(value, n) || n < 0) return bad("a frame count (0 or more)");
      // The same test stands in both branches, so the conflict is found in either order. Repeating
      // one of the two options is allowed, and the last value counts.
      if (o.seconds) return "options --frames and --seconds exclude each other";
      o.frames = n;
    } else if (name == "--seconds") {
      if (!takeValue()) return missing();
      double s = 0;
      // Together with the smallest frame length of 0.0001, the upper limit keeps frameCount at or
      // below about 1e11, well inside int64_t.
      if (!parseNumber(value, s) || s < 0 || s > 1e7) return bad("a number of seconds (0 or more)");
      if (o.frames) return "options --frames and --seconds exclude each other";
      o.seconds = s;
    } else if (name == "--frame-seconds") {
      if (!takeValue()) return missing();
      // The lower bound also rules out zero, by which frameCount divides.
      if (!parseNumber(value, o.frameSeconds) || o.frameSeconds < 1e-4 || o.frameSeconds > 1)
        return bad("a frame length in seconds (0.0001 to 1)");
    } else if (name == "--input") {
      if (!takeValue()) return missing();
      if (value.empty()) return bad("a file name");
      o.inputFile = std::string(value);
    } else if (name == "--policy") {
      if (!takeValue()) return missing();
      if (value.empty()) return bad("a file name");
      o.policyFile = std::string(value);
    } else if (name == "--data-dir") {
      if (!takeValue()) return missing();
      if (value.empty()) return bad("a directory");
      o.dataDir = std::string(value);
    } else if (name == "--window") {
      if (!takeValue()) return missing();
      if (!parseSize(value, o.windowWidth, o.windowHeight)) return bad("a window size WIDTHxHEIGHT (like 540x960)");
    } else if (name == "--look") {
      if (!takeValue()) return missing();
      if (value == "on") o.look = true;
      else if (value == "off") o.look = false;
      else return bad("on or off");
    } else if (name == "--screenshot") {
      if (!takeValue()) return missing();
      if (value.empty()) return bad("a file name");
      o.screenshotFile = std::string(value);
    } else {
      return "unknown option '" + std::string(arg) + "' (try --help)";
    }
    // Only the flag branches set err; the branches that take a value return their message
    // directly.
    if (err) return *err;
  }
  return o;
}

// The headless default and the mode list are read from the registry on each call, while the other
// defaults are plain text and must be kept in step with Options by hand.
std::string usage() {
  std::string s =
      "Usage: tamblo [options]\n"
      "Starts the game in a window, or with --headless runs a scene without one and prints JSON lines.\n"
      "\n"
      "  --headless            run without a window, print one JSON object per line\n"
      "  --mode NAME           the scene to start (default: the mode menu in the window, " +
      std::string(content::sceneEntries().empty() ? "" : content::sceneEntries().front().mode) +
      " headless; modes: " + modeList() +
      ")\n"
      "  --level N             play level N (stored before the scene starts; 0 keeps the stored level)\n"
      "  --seed S              seed of the scene's random generator (default 1)\n"
      "  --frames N            run N frames, then stop\n"
      "  --seconds T           run T seconds of frames, then stop (headless default 10)\n"
      "  --frame-seconds DT    length of one frame (default 1/60)\n"
      "  --input FILE          timed mouse, touch and key events (JSON, see README)\n"
      "  --policy FILE         every learned agent runs this policy (JSON, see README)\n"
      "  --data-dir DIR        where settings and the analytics queue live\n"
      "                        (default: $XDG_DATA_HOME/Tamblo or ~/.local/share/Tamblo)\n"
      "  --autoplay            a bot plays instead of the player\n"
      "  --look on|off         the full look (sky, scenery, light; default) or the plain one\n"
      "  --window WxH          window size in pixels (default 540x960)\n"
      "  --screenshot FILE     save the last frame as PNG and exit (with --frames/--seconds)\n"
      "  --help, --version     print this text or the version and exit\n";
  return s;
}

std::string versionText() { return std::string("tamblo ") + TAMBLO_VERSION + "\n"; }

}  // namespace app
