// The race's guidance end to end: from a fresh data directory level 1 pauses at the guide zone until
// the player swipes (or taps the hint), level 2 asks for a double click, level 3 runs on; a retry
// pauses again; the direct-input race draws, trails and pauses the same way without a gesture
// controller.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Headless.h"
#include "content/race/GuidanceContent.h"
#include "content/race/RaceScene.h"
#include "content/common/Scaffold.h"
#include "core/GameStatusManager.h"
#include "drawing/DrawTrail.h"
#include "drawing/MouseDraw.h"
#include "engine/Scene.h"
#include "engine/ui/Widgets.h"
#include "input/FingerShow.h"
#include "input/InputManager.h"
#include "input/InputPub.h"
#include "input/MyInput.h"
#include "tests/app/TestDirs.h"

using nlohmann::json;

namespace {

/// A tap that starts the race, then a swipe up and right from 1.50 s to 1.60 s.
constexpr const char* kTapThenSwipe = R"([
  {"t": 0.30, "kind": "down", "x": 540, "y": 700, "finger": 0},
  {"t": 0.35, "kind": "up", "x": 540, "y": 700, "finger": 0},
  {"t": 1.50, "kind": "down", "x": 300, "y": 600, "finger": 1},
  {"t": 1.55, "kind": "move", "x": 400, "y": 700, "finger": 1},
  {"t": 1.60, "kind": "up", "x": 400, "y": 700, "finger": 1}
])";

struct StateLog {
  std::vector<std::string> states;
  std::vector<double> times;
};

StateLog runHeadless(const char* mode, int level, const char* input, double seconds) {
  testing_dirs::TempDir dir;  // a fresh data directory every run
  testing_dirs::writeText(dir / "input.json", input);
  app::Options o;
  o.headless = true;
  o.mode = mode;
  o.level = level;
  o.seconds = seconds;
  o.dataDir = (dir / "data").string();
  o.inputFile = (dir / "input.json").string();
  std::ostringstream out, err;
  EXPECT_EQ(app::runHeadless(o, out, err), 0) << err.str();
  StateLog r;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    const json j = json::parse(line);
    if (j["event"] != "state") continue;
    r.states.push_back(j["value"]);
    r.times.push_back(j["t"]);
  }
  return r;
}

struct RaceFlow {
  engine::MemoryServices services;
  std::unique_ptr<engine::Scene> scene;
  RaceFlow(int level, bool direct) {
    scene = std::make_unique<engine::Scene>(services.services, 1);
    content::SceneSettings settings;
    settings.level = level;
    direct ? content::buildRaceDirectScene(*scene, settings) : content::buildRaceScene(*scene, settings);
  }
  GameState state() const { return GameStatusManager::singleton->gameState; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) scene->tick(1.f / 60.f);
  }
  /// Ticks until the state is `s` or the time runs out; true when reached.
  bool until(GameState s, int maxFrames = 300) {
    for (int i = 0; i < maxFrames && state() != s; ++i) frames(1);
    return state() == s;
  }
  void tap(engine::Vec2 p, int finger) {
    scene->input().touchDown(finger, p);
    frames(2);
    scene->input().touchUp(finger, p);
    frames(2);
  }
  std::string hintText() const { return FingerShow::singleton->showText->text; }
};

}  // namespace

TEST(GuidanceFlow, LevelOnePausesAtTheGuideZoneUntilThePlayersSwipe) {
  const StateLog r = runHeadless("race", 1, kTapThenSwipe, 2.0);
  ASSERT_EQ(r.states, (std::vector<std::string>{"WaitPlay", "Play", "DirectPlay", "Play"}));
  EXPECT_LT(r.times[2], 1.5);  // paused before the swipe...
  EXPECT_NEAR(r.times[3], 1.6, 0.02);  // ...and resumed as the finger lifts
}

TEST(GuidanceFlow, LevelThreeRunsWithoutAPause) {
  const StateLog r = runHeadless("race", 3, kTapThenSwipe, 2.0);
  ASSERT_GE(r.states.size(), 2u);
  EXPECT_EQ(r.states[1], "Play");
  EXPECT_EQ(std::count(r.states.begin(), r.states.end(), "DirectPlay"), 0);  // (an undrawn level may be lost)
}

TEST(GuidanceFlow, TheDirectRacePausesAndResumesTheSameWay) {
  const StateLog r = runHeadless("race-direct", 1, kTapThenSwipe, 2.0);
  EXPECT_EQ(r.states, (std::vector<std::string>{"WaitPlay", "Play", "DirectPlay", "Play"}));
}

TEST(GuidanceFlow, TheHintsControlResumesAndARetryPausesAgain) {
  RaceFlow race(1, false);
  race.frames(10);
  race.tap({540.f, 700.f}, 0);
  ASSERT_TRUE(race.until(GameState::DirectPlay));
  EXPECT_EQ(race.hintText(), content::kLevelOneHint);
  ASSERT_TRUE(race.scene->runAction(content::kGuideContinueAction));
  EXPECT_EQ(race.state(), GameState::Play);
  race.frames(60);
  EXPECT_NE(race.state(), GameState::DirectPlay);  // the zone fired once
  ASSERT_TRUE(race.scene->runAction(content::kRestartAction));
  race.frames(30);
  ASSERT_EQ(race.state(), GameState::WaitPlay);
  race.tap({540.f, 700.f}, 1);
  EXPECT_TRUE(race.until(GameState::DirectPlay));
}

TEST(GuidanceFlow, LevelTwoAsksForADoubleClick) {
  RaceFlow race(2, false);
  race.frames(10);
  race.tap({540.f, 700.f}, 0);
  ASSERT_TRUE(race.until(GameState::DirectPlay));
  EXPECT_EQ(race.hintText(), "Double Click!");
}

TEST(GuidanceFlow, TheDirectRaceDrawsAndTrailsWithoutAGestureController) {
  RaceFlow race(3, true);
  race.frames(2);
  EXPECT_FALSE(InputManager::singleton->inputPub);
  ASSERT_NE(MyInput::singleton, nullptr);
  race.tap({540.f, 700.f}, 0);
  ASSERT_EQ(race.state(), GameState::Play);
  engine::Input& in = race.scene->input();
  in.touchDown(1, {300.f, 600.f});
  race.frames(1);
  for (int i = 1; i <= 10; ++i) {
    in.touchMove(1, {300.f + 20.f * i, 600.f + 20.f * i});
    race.frames(1);
  }
  size_t steps = 0;
  for (const auto& h : MouseDraw::singleTon->stairList) steps += static_cast<bool>(h);
  EXPECT_GE(steps, 10u);
  EXPECT_GE(DrawTrail::singleTon->transform().children().size(), 3u);
  in.touchUp(1, {500.f, 800.f});
  race.frames(1);
  EXPECT_FALSE(MouseDraw::singleTon->lastCreateObject);
}
