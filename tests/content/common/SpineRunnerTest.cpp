// The spine scene end to end through the headless runner and an input file.

#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Headless.h"
#include "tests/app/TestDirs.h"

using nlohmann::json;

TEST(SpineRunner, InputFileWalksStartLossRestartLockoutAndWin) {
  testing_dirs::TempDir dir;
  testing_dirs::writeText(dir / "input.json", R"([
    {"t": 0.30, "kind": "down", "x": 540, "y": 700},
    {"t": 0.40, "kind": "up", "x": 540, "y": 700},
    {"t": 0.80, "kind": "key", "key": "L"},
    {"t": 1.20, "kind": "key", "key": "Return"},
    {"t": 1.30, "kind": "down", "x": 540, "y": 700},
    {"t": 1.35, "kind": "up", "x": 540, "y": 700},
    {"t": 1.80, "kind": "down", "x": 540, "y": 700},
    {"t": 1.90, "kind": "up", "x": 540, "y": 700},
    {"t": 2.20, "kind": "key", "key": "W"}
  ])");
  app::Options o;
  o.headless = true;
  o.mode = "spine";
  o.frames = 180;
  o.dataDir = dir.path().string();
  o.inputFile = (dir / "input.json").string();
  std::ostringstream out, err;
  ASSERT_EQ(app::runHeadless(o, out, err), 0) << err.str();

  std::vector<std::string> states, reports;
  int storedLevel = 0;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    const json j = json::parse(line);
    if (j["event"] == "state") states.push_back(j["value"]);
    if (j["event"] == "report") reports.push_back(j["kind"].get<std::string>() + ":" + j["level"].get<std::string>());
    if (j["event"] == "setting" && j["key"] == "Tamblolevelnumkey") storedLevel = j["value"];
  }
  // The second tap falls inside the 0.2 s lock-out after the restart: no start there.
  EXPECT_EQ(states, (std::vector<std::string>{"WaitPlay", "Play", "Lost", "WaitPlay", "Play", "WinPass"}));
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[0].rfind(":1"), reports[0].size() - 2);  // at scene start, level 1
  EXPECT_EQ(reports[0], reports[1]);                          // and again at the tap
  EXPECT_NE(reports[2], reports[0]);                          // the loss
  EXPECT_EQ(reports[3], reports[0]);                          // the next start
  EXPECT_EQ(storedLevel, 2);
}
