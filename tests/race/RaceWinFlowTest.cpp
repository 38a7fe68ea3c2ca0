// The whole drawing race headless, as a person would run it from the command line: the autoplayer
// wins level 1 from a fresh data directory, Return presses Next, and a second run of the same data
// directory starts where the first left off.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Headless.h"
#include "tests/app/TestDirs.h"

using nlohmann::json;

namespace {

std::vector<json> runRace(const testing_dirs::TempDir& dir, double seconds, bool autoplay, const std::string& input) {
  app::Options o;
  o.headless = true;
  o.mode = "race";
  o.autoplay = autoplay;
  o.seconds = seconds;
  o.dataDir = (dir / "data").string();
  if (!input.empty()) {
    testing_dirs::writeText(dir / "input.json", input);
    o.inputFile = (dir / "input.json").string();
  }
  std::ostringstream out, err;
  EXPECT_EQ(app::runHeadless(o, out, err), 0) << err.str();
  std::vector<json> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

std::vector<std::string> states(const std::vector<json>& lines) {
  std::vector<std::string> out;
  for (const json& j : lines)
    if (j["event"] == "state") out.push_back(j["value"]);
  return out;
}

double timeOf(const std::vector<json>& lines, const std::string& state) {
  for (const json& j : lines)
    if (j["event"] == "state" && j["value"] == state) return j["t"].get<double>();
  return -1.0;
}

}  // namespace

TEST(RaceWinFlow, AutoplayedLevelOneIsWonDancedPassedAndTheNextRunStartsAtLevelTwoWithTheCoins) {
  testing_dirs::TempDir dir;
  // Next (Return) well after the win screen shows.
  const std::vector<json> first = runRace(dir, 28.7, true, R"([{"t": 28.0, "kind": "key", "key": "Return"}])");
  const std::vector<std::string> expected = {"WaitPlay", "Play", "Win", "WinDance", "WinPass", "WaitPlay", "Play"};
  EXPECT_EQ(states(first), expected);
  ASSERT_GT(timeOf(first, "WinPass"), 0.0);
  EXPECT_LT(timeOf(first, "WinPass"), 28.0);

  int levelWrites = 0, lastCoins = 0;
  std::vector<std::string> started;
  for (const json& j : first) {
    if (j["event"] == "setting" && j["key"] == "Tamblolevelnumkey") {
      ++levelWrites;
      EXPECT_EQ(j["value"], 2);
      EXPECT_EQ(j["t"], timeOf(first, "Win"));  // raised on the podium, at the win
    }
    if (j["event"] == "setting" && j["key"] == "TambloZingdartgoldnumkey") lastCoins = j["value"];
    if (j["event"] == "report" && j["kind"] == "level_started") started.push_back(j["level"]);
    EXPECT_NE(j.value("kind", ""), "level_finished");  // nothing was lost
  }
  EXPECT_EQ(levelWrites, 1);
  EXPECT_EQ(started, (std::vector<std::string>{"1", "1", "2"}));
  // One coin per glass flat below the top (100 to 102 of them on level 1) and nine from the top.
  EXPECT_GE(lastCoins, 100 + 9);
  EXPECT_LE(lastCoins, 102 + 9);
  const json& end = first.back();
  EXPECT_EQ(end["level"], 2);
  EXPECT_EQ(end["coins"], lastCoins);

  const std::vector<json> second = runRace(dir, 0.5, false, "");
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second.front()["kind"], "level_started");
  EXPECT_EQ(second.front()["level"], "2");
  EXPECT_EQ(states(second), std::vector<std::string>{"WaitPlay"});
  EXPECT_EQ(second.back()["level"], 2);
  EXPECT_EQ(second.back()["coins"], lastCoins);
}
