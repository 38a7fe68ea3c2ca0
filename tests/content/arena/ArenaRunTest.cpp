// The crystal island end to end: headless runs from a fresh data directory with the autoplayer or an
// input file (win, a walk off the edge, the timer running out, the back key), and twenty restarts.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Headless.h"
#include "content/arena/ArenaLayouts.h"
#include "content/arena/ArenaRound.h"
#include "content/arena/ArenaScene.h"
#include "content/common/Scaffold.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "modes/arena/RockerContralPlayer.h"
#include "modes/arena/Skill1Action.h"
#include "modes/arena/SkillCoolingManager.h"
#include "tests/app/TestDirs.h"
#include "tests/support/LongRun.h"

using nlohmann::json;

namespace {

// What one run printed, sorted by event. A field whose event never appears keeps its default, so a
// storedLevel of 0 means that no level setting was printed at all.
struct HeadlessRun {
  std::vector<std::string> states;
  std::vector<json> finished;  // level_finished reports
  int storedLevel = 0;
  json end;
};

// Runs the app in this process and reads its output back, one JSON object per line. Data and input
// file both live under the caller's directory, so a new TempDir means no stored level from another
// test. An empty script leaves inputFile unset.
HeadlessRun runHeadlessArena(const testing_dirs::TempDir& dir, double seconds, const std::string& script, bool autoplay = false) {
  app::Options o;
  o.headless = true;
  o.mode = "arena";
  o.seconds = seconds;
  o.level = 1;
  o.autoplay = autoplay;
  o.dataDir = (dir / "data").string();
  if (!script.empty()) {
    testing_dirs::writeText(dir / "input.json", script);
    o.inputFile = (dir / "input.json").string();
  }
  std::ostringstream out, err;
  // EXPECT rather than ASSERT, because gtest's fatal checks can't be used in a function that
  // returns a value. After a failure the output is still parsed.
  EXPECT_EQ(app::runHeadless(o, out, err), 0) << err.str();
  HeadlessRun r;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    const json j = json::parse(line);
    // The event is compared before the other keys are read: a const json must not be indexed with
    // a key it lacks, and the && stops short on events of another type.
    if (j["event"] == "state") r.states.push_back(j["value"]);
    if (j["event"] == "report" && j["kind"] == "level_finished") r.finished.push_back(j);
    // A later setting overwrites an earlier one, so the tests see the last level written during
    // the run.
    if (j["event"] == "setting" && j["key"] == "Tamblolevelnumkey") r.storedLevel = j["value"];
    if (j["event"] == "end") r.end = j;
  }
  return r;
}

// Two array elements without the brackets around them, so a test can append further events after a
// comma before it closes the array.
constexpr const char* kTap = R"(
  {"t": 0.30, "kind": "down", "x": 540, "y": 1560, "finger": 0},
  {"t": 0.35, "kind": "up", "x": 540, "y": 1560, "finger": 0})";

}  // namespace

// The empty finished list pins down that a win sends no level_finished report; it shows up as the
// WinPass state and the raised level instead.
TEST(ArenaRun, AutoplayerWinsLevelOneAndStoresLevelTwo) {
  testing_dirs::TempDir dir;
  const HeadlessRun r = runHeadlessArena(dir, 30.0, "", true);
  EXPECT_EQ(r.states, (std::vector<std::string>{"WaitPlay", "Play", "WinPass"}));
  EXPECT_EQ(r.storedLevel, 2);
  EXPECT_TRUE(r.finished.empty());
}

// Finger 0 starts the round and lifts. Finger 1 then presses, moves from y 700 to y 560 and never
// lifts, so the stick stays pushed the same way until the hero is over the edge.
TEST(ArenaRun, StickHeldDownWalksOffTheNearEdgeAndLosesOnce) {
  testing_dirs::TempDir dir;
  const HeadlessRun r = runHeadlessArena(dir, 20.0, std::string("[") + kTap + R"(,
    {"t": 0.80, "kind": "down", "x": 300, "y": 700, "finger": 1},
    {"t": 0.90, "kind": "move", "x": 300, "y": 560, "finger": 1}])");
  EXPECT_EQ(r.states, (std::vector<std::string>{"WaitPlay", "Play", "Lost"}));
  ASSERT_EQ(r.finished.size(), 1u);
  EXPECT_EQ(r.finished[0]["won"], false);
  EXPECT_EQ(r.finished[0]["score"], 0);
  // A loss inside 20 s can't come from the round's timer, which needs a full minute of play, so it
  // must be the fall.
  EXPECT_LT(r.finished[0]["t"].get<double>(), 20.0);
  EXPECT_EQ(r.storedLevel, 1);
  EXPECT_EQ(r.end["level"], 1);
}

TEST(ArenaRun, ATapAndNothingMoreLosesWhenTheTimerEnds) {
  TAMBLO_LONG_RUN();
  testing_dirs::TempDir dir;
  // 64 s leaves more than three seconds after the expected loss at 60.3 s, enough for a late or
  // repeated report to show.
  const HeadlessRun r = runHeadlessArena(dir, 64.0, std::string("[") + kTap + "]");
  EXPECT_EQ(r.states, (std::vector<std::string>{"WaitPlay", "Play", "Lost"}));
  ASSERT_EQ(r.finished.size(), 1u);
  // Play began with the tap at 0.3 s; the minute runs out at 60.3 s.
  EXPECT_NEAR(r.finished[0]["t"].get<double>(), 60.3, 0.05);
}

TEST(ArenaRun, EscapeAtOneSecondEndsTheRun) {
  testing_dirs::TempDir dir;
  // Frames count from 0, so t = 1.0 falls in frame 60 and 61 frames have run by the end: 61 / 60 =
  // 1.0167 s.
  const HeadlessRun r = runHeadlessArena(dir, 20.0, R"([{"t": 1.0, "kind": "key", "key": "Escape"}])");
  // The key lands in frame 60; that frame is the last.
  EXPECT_EQ(r.end["frames"], 61);
  EXPECT_NEAR(r.end["t"].get<double>(), 61.0 / 60.0, 1e-6);
}

TEST(ArenaRun, TwentyRestartsPutEverythingBackAtItsBaseline) {
  engine::MemoryServices services;
  engine::Scene scene(services.services, 7);
  content::SceneSettings settings;
  settings.level = 6;  // four crystals and one bar
  settings.autoplay = true;
  content::buildArenaScene(scene, settings);
  // The baseline is read after one tick, just as the checks in the loop are read one tick after
  // each restart, so both sides compare the same moment of a round.
  scene.tick(1.f / 60.f);
  // Bodies and colliders in the physics world: those on active objects.
  auto bodies = [&scene] {
    return scene.findObjectsOfType<engine::Rigidbody>().size() + scene.findObjectsOfType<engine::Collider>().size();
  };
  const size_t objects = scene.objectCount();
  const size_t bodies0 = bodies();
  content::ArenaRound* round = content::ArenaRound::singleton;
  ASSERT_NE(round, nullptr);
  // Copied by value before the loop moves the rig, since the later check compares against this
  // first position.
  const engine::Vec3 rig = round->rig->transform().position();

  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    // Play a while (the bot walks, takes crystals, maybe dashes), then lose and restart.
    for (int f = 0; f < 150 && GameStatusManager::singleton->gameState != GameState::WinPass; ++f)
      scene.tick(1.f / 60.f);
    // Rounds still running are ended by hand. One that the bot has already won or lost skips this,
    // as its outcome is settled.
    if (GameStatusManager::singleton->gameState == GameState::Play) {
      LevelManager::singleston->DieDeal();
      // The loss scores the crystals' share.
      ASSERT_FALSE(services.analytics.reports.empty());
      // The expected score is the share taken, in percent: one crystal of four gives 100 * 1 / 4 =
      // 25.
      EXPECT_NEAR(services.analytics.reports.back().score,
                  100.f * static_cast<float>(round->crystalsTaken()) / static_cast<float>(round->crystalsTotal()), 1e-3f);
    }
    // A win moves the stored level on, which would give the next round another plan. Setting 6
    // again keeps the object, body and crystal counts comparable.
    if (GameStatusManager::singleton->gameState == GameState::WinPass) LevelManager::singleston->setLeveNum(6);
    round->rig->transform().translate(engine::Vec3(1.f, 0.f, 0.5f));  // a slid view
    ASSERT_TRUE(scene.runAction(content::kRestartAction));
    scene.tick(1.f / 60.f);
    EXPECT_EQ(GameStatusManager::singleton->gameState, GameState::WaitPlay);
    // An object left over from the last round, or one not made again, would change this count;
    // over twenty rounds even a single leak adds up.
    EXPECT_EQ(scene.objectCount(), objects);
    EXPECT_EQ(bodies(), bodies0);
    EXPECT_LT(glm::length(round->hero->transform().position() - content::kHeroStart), 1e-4f);
    // Compared exactly, so the slide of one unit in x and half a unit in z added before the
    // restart has to be gone completely.
    EXPECT_EQ(round->rig->transform().position(), rig);
    EXPECT_FALSE(round->stick->ifContral);
    EXPECT_FALSE(round->pad->ifContral);
    EXPECT_EQ(round->pad->skillCoolingManager->fillAmount(), 0.f);
    EXPECT_EQ(round->crystalsTaken(), 0);
    EXPECT_EQ(round->crystalsTotal(), content::arenaLevelPlan(6).crystals);
    EXPECT_FLOAT_EQ(round->timeLeft(), round->roundSeconds);
  }
}

TEST(ArenaRun, AFallenHeroRestsInTheWaterAndStandsAgainAfterTheRestart) {
  engine::MemoryServices services;
  engine::Scene scene(services.services, 3);
  content::SceneSettings settings;
  settings.level = 1;
  content::buildArenaScene(scene, settings);
  scene.tick(1.f / 60.f);
  // Setting the state directly starts play without a tap, so no input moves the hero and the
  // teleport below is the sole cause of the fall.
  GameStatusManager::singleton->gameState = GameState::Play;
  engine::GameObject* hero = content::ArenaRound::singleton->hero.get();
  // One unit beyond the island's half width, at ground height, so nothing is underneath.
  hero->transform().setPosition(engine::Vec3(content::kIslandHalfWidth + 1.f, 0.f, 0.f));  // over the sea
  // 300 frames, five seconds, for the hero to fall, lose the round and settle.
  for (int i = 0; i < 5 * 60; ++i) scene.tick(1.f / 60.f);
  EXPECT_EQ(GameStatusManager::singleton->gameState, GameState::Lost);
  EXPECT_EQ(services.analytics.reports.back().won, false);
  const float rest = hero->transform().position().y;
  EXPECT_NEAR(rest, content::kWaterLevel, 0.5f);
  for (int i = 0; i < 60; ++i) scene.tick(1.f / 60.f);
  // A second later the height may differ by no more than a thousandth, so the hero is held there
  // and not still sinking slowly.
  EXPECT_NEAR(hero->transform().position().y, rest, 1e-3f);
  ASSERT_TRUE(scene.runAction(content::kRestartAction));
  // A full second rather than one tick: a hero set back at the right height but without ground
  // under it would have dropped out of tolerance by then.
  for (int i = 0; i < 60; ++i) scene.tick(1.f / 60.f);
  EXPECT_NEAR(hero->transform().position().y, 0.f, 0.05f);  // on the grass again, gravity back
}
