/*
 * Drives the headless runner in two ways: by calling runHeadless with small hand-made scenes and
 * by starting the built executable in a shell. A scene's build function returns a probe of lambdas
 * that read the running game, and the runner turns what they and the scene services report into
 * JSON lines. The tests write an input script into a temporary directory, run it and compare those
 * lines, the error text and the exit code. Settings and queued reports land in the data directory,
 * so runs that share one can affect each other.
 */
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Headless.h"
#include "content/common/SceneRegistry.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "tests/app/TestDirs.h"

using nlohmann::json;
using testing_dirs::TempDir;

namespace {

/// A tiny game: a tap (mouse or finger) starts play and reports it; Return finishes the level lost
/// with a score of 37 and stores the next level.
struct TinyGame : engine::Component {
  std::string state = "WaitPlay";
  int level = 1;
  void start() override { level = scene().store().getInt("TinyLevel", 1); }
  void update() override {
    auto& in = scene().input();
    // touchCount is checked first so that touch(0) is read only when a finger exists, and only the
    // Began phase counts, so a held finger is not a second tap.
    const bool tapped = in.mouseButtonDown() || (in.touchCount() > 0 && in.touch(0).phase == engine::TouchPhase::Began);
    // The else keeps both steps out of one frame: a tap and Return arriving together start play
    // but do not lose the level.
    if (state == "WaitPlay" && tapped) {
      state = "Play";
      scene().analytics().levelStarted(std::to_string(level));
    } else if (state == "Play" && in.keyDown("Return")) {
      state = "Lost";
      scene().analytics().levelFinished(false, 37.f, std::to_string(level));
      // Only the stored value moves on. The level member keeps the played level, so with level 3
      // the setting line says 4 while the end line still says 3.
      scene().store().setInt("TinyLevel", level + 1);
    }
  }
};

// Stores a requested level before the component is created, so that start() reads it. A level of 0
// leaves the stored value alone, and start() falls back to 1 if nothing was stored.
content::SceneProbe buildTiny(engine::Scene& scene, const content::SceneSettings& settings) {
  scene.beginBuild();
  if (settings.level > 0) scene.store().setInt("TinyLevel", settings.level);
  auto* game = scene.createObject("Game")->addComponent<TinyGame>();
  scene.endBuild();
  // The lambdas hold a handle, not the raw pointer, and answer with an empty string or 0 once the
  // object is gone.
  engine::Handle<TinyGame> h(game);
  content::SceneProbe p;
  p.state = [h] { return h ? h->state : std::string(); };
  p.level = [h] { return h ? h->level : 0; };
  p.coins = [] { return 0; };
  return p;
}

const content::SceneEntry kTiny{"tiny", "a test scene", buildTiny};

struct RunResult {
  int code;
  std::vector<json> lines;
  std::string err;
};

RunResult run(app::Options o, const content::SceneEntry* entry = &kTiny) {
  std::ostringstream out, err;
  RunResult r;
  r.code = app::runHeadless(o, out, err, entry);
  std::istringstream in(out.str());
  // Each line is parsed by itself, so a line that is not valid JSON throws and fails the test.
  for (std::string line; std::getline(in, line);) r.lines.push_back(json::parse(line));
  r.err = err.str();
  return r;
}

app::Options options(const TempDir& dir, int frames) {
  app::Options o;
  o.headless = true;
  o.frames = frames;
  o.dataDir = dir.path().string();
  return o;
}

}  // namespace

TEST(Headless, PrintsStateReportSettingAndEndLines) {
  TempDir dir;
  testing_dirs::writeText(dir / "input.json", R"([
    {"t": 0.1, "kind": "down", "x": 500, "y": 900, "finger": 0},
    {"t": 0.2, "kind": "up", "x": 500, "y": 900, "finger": 0},
    {"t": 0.5, "kind": "key", "key": "Return"}])");
  app::Options o = options(dir, 60);
  o.inputFile = (dir / "input.json").string();
  o.level = 3;
  const RunResult r = run(o);
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<json> events;
  // Taken by copy, because the t and frame fields removed here are still checked in r.lines below.
  for (json j : r.lines) {
    j.erase("t");
    j.erase("frame");
    events.push_back(j);
  }
  // A report is written before the state line of the same frame, so level_started precedes Play,
  // and the report and setting of the loss precede Lost.
  const std::vector<json> expected = {
      {{"event", "setting"}, {"key", "TinyLevel"}, {"value", 3}},
      {{"event", "state"}, {"value", "WaitPlay"}},
      {{"event", "report"}, {"kind", "level_started"}, {"level", "3"}},
      {{"event", "state"}, {"value", "Play"}},
      {{"event", "report"}, {"kind", "level_finished"}, {"won", false}, {"score", 37}, {"level", "3"}},
      {{"event", "setting"}, {"key", "TinyLevel"}, {"value", 4}},
      {{"event", "state"}, {"value", "Lost"}},
      {{"event", "end"}, {"frames", 60}, {"state", "Lost"}, {"level", 3}, {"coins", 0}},
  };
  EXPECT_EQ(events, expected);
  // The tap at 0.1 s lands in frame 6 (frames start at 0); the report line carries it.
  EXPECT_EQ(r.lines[2]["frame"], 6);
  EXPECT_DOUBLE_EQ(r.lines[2]["t"].get<double>(), 0.1);
  // The queue beside the settings holds both reports (no transport is configured).
  const std::string queue = testing_dirs::readText(dir / "analytics.jsonl");
  EXPECT_EQ(std::count(queue.begin(), queue.end(), '\n'), 2);
}

TEST(Headless, SameSeedAndInputReplayTheSameLines) {
  TempDir a, b;
  testing_dirs::writeText(a / "in.json", R"([{"t":0,"kind":"down","x":1,"y":1},{"t":0.3,"kind":"key","key":"Return"}])");
  // Separate data directories matter: the first run stores level 2, and a second run sharing its
  // directory would start there and print different lines.
  app::Options oa = options(a, 30), ob = options(b, 30);
  oa.inputFile = ob.inputFile = (a / "in.json").string();
  EXPECT_EQ(run(oa).lines, run(ob).lines);
}

TEST(Headless, BadInputFileRunsNothingAndExitsTwo) {
  TempDir dir;
  testing_dirs::writeText(dir / "bad.json", "[\n{\"t\":0,\"kind\":\"down\",\"x\":1,\"y\":2},\n{\"t\":0,\"kind\":\"jump\"}\n]");
  for (const std::string& file : {(dir / "bad.json").string(), (dir / "missing.json").string()}) {
    app::Options o = options(dir, 10);
    o.inputFile = file;
    // buildTiny would store this level if it ran, which gives the check for a settings file at the
    // end something to detect.
    o.level = 5;
    const RunResult r = run(o);
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
  }
  EXPECT_NE(run([&] {
              app::Options o = options(dir, 10);
              o.inputFile = (dir / "bad.json").string();
              return o;
            }())
                .err.find("entry 2 (line 3)"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "settings.json"));  // the level was not stored
}

namespace {
// Standard error is folded into the output so that messages can be searched there. A pipe that
// cannot open, or a process that ends without exiting normally, gives -1, which no real exit code
// can equal.
std::pair<int, std::string> shell(const std::string& command) {
  std::string output;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return {-1, ""};
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) output.append(buf, n);
  const int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}
}  // namespace

TEST(Headless, ExecutableRejectsBadOptionsAndInputWithExitTwo) {
  TempDir dir;
  testing_dirs::writeText(dir / "bad.json", "[{\"t\":0,\"kind\":\"down\"}]");
  const std::string exe = TAMBLO_EXE;
  const std::string data = " --data-dir " + dir.path().string();
  auto [code, text] = shell(exe + " --headless --frames 3 --input " + (dir / "bad.json").string() + data);
  EXPECT_EQ(code, 2);
  EXPECT_NE(text.find("entry 1 (line 1)"), std::string::npos) << text;
  std::tie(code, text) = shell(exe + " --headless --frames=x" + data);
  EXPECT_EQ(code, 2);
  EXPECT_NE(text.find("--frames"), std::string::npos) << text;
  std::tie(code, text) = shell(exe + " --headless --frames 2" + data);
  EXPECT_EQ(code, 0) << text;
  EXPECT_NE(text.find("\"event\":\"end\""), std::string::npos) << text;
  for (const char* flag : {" --help", " --version"}) {
    std::tie(code, text) = shell(exe + flag);
    EXPECT_EQ(code, 0);
    EXPECT_NE(text.find("tamblo"), std::string::npos);
  }
}

TEST(Headless, MenuCardOpensItsModeAndTheBackControlReturns) {
  TempDir dir;
  // The first card sits just under the header; the back control at the top left of the mode's HUD.
  testing_dirs::writeText(dir / "menu.json", R"([
    {"t": 0.5, "kind": "down", "x": 540, "y": 1420, "finger": 0},
    {"t": 0.55, "kind": "up", "x": 540, "y": 1420, "finger": 0},
    {"t": 2.0, "kind": "down", "x": 90, "y": 1850, "finger": 1},
    {"t": 2.05, "kind": "up", "x": 90, "y": 1850, "finger": 1},
    {"t": 3.0, "kind": "key", "key": "Escape"}])");
  app::Options o = options(dir, 600);
  o.mode = "menu";
  o.inputFile = (dir / "menu.json").string();
  // With a null entry the scene has to come from the mode name, so the real menu and race scenes
  // run here.
  const RunResult r = run(o, nullptr);
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> scenes;
  for (const json& j : r.lines) {
    if (j["event"] == "scene") scenes.push_back(j["mode"]);
    if (j["event"] == "report") {
      EXPECT_EQ(j["kind"], "level_started");  // leaving mid-level reports nothing
    }
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"race", "menu"}));
  // Escape in the menu quits: the run ends after that frame.
  EXPECT_EQ(r.lines.back()["event"], "end");
  // At the default 1/60 s per frame, 3.0 s is frame 180; frames count from 0, so 181 have run,
  // well short of the 600 allowed.
  EXPECT_EQ(r.lines.back()["frames"], 181);
}

namespace {

/// The tiny game as a race: one racer at 0.3 of the track, a knock cue at the tap, and a loss with a
/// score that has no short double form.
struct TinyRace : TinyGame {
  // Set through the probe's listenSounds and empty until then, so update() tests it before
  // calling.
  std::function<void(const char*)> cues;
  void update() override {
    // Read before the base update, which may change state in the same call; comparing before and
    // after gives one cue at the tap.
    const bool wasWaiting = state == "WaitPlay";
    TinyGame::update();
    if (wasWaiting && state == "Play" && cues) cues("PlayKnock");
    // The base class has already reported its score of 37 by now. The flag is needed because
    // update() keeps running in the Lost state and would report again on later frames.
    if (state == "Lost" && !reported) {
      reported = true;
      scene().analytics().levelFinished(false, 11.606245f, std::to_string(level));
    }
  }
  bool reported = false;
};

content::SceneProbe buildTinyRace(engine::Scene& scene, const content::SceneSettings&) {
  scene.beginBuild();
  auto* game = scene.createObject("Game")->addComponent<TinyRace>();
  scene.endBuild();
  engine::Handle<TinyRace> h(game);
  content::SceneProbe p;
  p.state = [h] { return h ? h->state : std::string(); };
  p.racers = [] {
    // 0.3f widened to double is 0.30000001192092896, so this value shows whether the runner prints
    // the float's own short form.
    content::RacerLine a{"Ella", "AiPlayer", 1, 0.3f, false, true, 2.5f};
    content::RacerLine b{"Player", "Player", 2, 0.f, false, false, 0.f};
    return std::vector<content::RacerLine>{a, b};
  };
  p.listenSounds = [h](std::function<void(const char*)> l) {
    if (h) h->cues = std::move(l);
  };
  return p;
}

const content::SceneEntry kTinyRace{"tinyrace", "a test race", buildTinyRace};

}  // namespace

TEST(Headless, PrintsSoundCuesRacersAndFloatsAsTheFloatsTheyAre) {
  TempDir dir;
  testing_dirs::writeText(dir / "input.json", R"([
    {"t": 0.1, "kind": "down", "x": 500, "y": 900, "finger": 0},
    {"t": 0.2, "kind": "up", "x": 500, "y": 900, "finger": 0},
    {"t": 0.5, "kind": "key", "key": "Return"}])");
  app::Options o = options(dir, 60);
  o.inputFile = (dir / "input.json").string();
  std::ostringstream out, err;
  ASSERT_EQ(app::runHeadless(o, out, err, &kTinyRace), 0) << err.str();
  // The raw text is searched because parsing would hide how the numbers were written.
  const std::string text = out.str();
  EXPECT_NE(text.find(R"("event":"sound","cue":"PlayKnock")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("score":11.606245,)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("racers":[{"name":"Ella","tag":"AiPlayer","rank":1,"progress":0.3,"finished":false,"out":true,"stall":2.5},)"
                      R"({"name":"Player","tag":"Player","rank":2,"progress":0,"finished":false,"out":false,"stall":0}])"),
            std::string::npos)
      << text;
}
