// The sword mode end to end: the headless runner from a fresh data directory (the autoplayer's win,
// a tap with no steering that loses), and the restart cycle in one process.

#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Headless.h"
#include "content/common/Scaffold.h"
#include "content/swords/SwordsCourse.h"
#include "content/swords/SwordsScene.h"
#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "modes/collectslice/HalfFruit.h"
#include "modes/collectslice/Sword.h"
#include "modes/collectslice/SwordsPlayerAcard.h"
#include "support/LongRun.h"
#include "tests/app/TestDirs.h"

#include <btBulletDynamicsCommon.h>

using nlohmann::json;

namespace {

struct HeadlessRun {
  std::vector<std::string> states;
  std::vector<double> stateTimes;
  int lossReports = 0;
  double lossScore = -1.0;
  int storedLevel = 0;
};

HeadlessRun runHeadless(bool autoplay, const std::string& input, float seconds) {
  testing_dirs::TempDir dir;
  app::Options o;
  o.headless = true;
  o.mode = "swords";
  o.level = 1;
  o.seed = 2;
  o.autoplay = autoplay;
  o.frames = static_cast<int>(seconds * 60.f);
  o.dataDir = dir.path().string();
  if (!input.empty()) {
    testing_dirs::writeText(dir / "input.json", input);
    o.inputFile = (dir / "input.json").string();
  }
  std::ostringstream out, err;
  EXPECT_EQ(app::runHeadless(o, out, err), 0) << err.str();
  HeadlessRun r;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    const json j = json::parse(line);
    if (j["event"] == "state") {
      r.states.push_back(j["value"]);
      r.stateTimes.push_back(j["t"]);
    }
    if (j["event"] == "report" && j["kind"] == "level_finished") {
      ++r.lossReports;
      r.lossScore = j["score"];
    }
    if (j["event"] == "setting" && j["key"] == "Tamblolevelnumkey") r.storedLevel = j["value"];
  }
  return r;
}

}  // namespace

TEST(SwordsScene, TheAutoplayerWinsLevelOneFromAFreshDataDirectory) {
  TAMBLO_LONG_RUN();
  const HeadlessRun r = runHeadless(true, "", 40.f);
  EXPECT_EQ(r.states, (std::vector<std::string>{"WaitPlay", "Play", "WinPass"}));
  EXPECT_EQ(r.lossReports, 0);
  EXPECT_EQ(r.storedLevel, 2);
}

TEST(SwordsScene, ARunnerNeverSteeredLosesAtABlockWithinFifteenSeconds) {
  const HeadlessRun r = runHeadless(false, R"([
    {"t": 0.30, "kind": "down", "x": 540, "y": 700},
    {"t": 0.40, "kind": "up", "x": 540, "y": 700}
  ])", 8.f);
  ASSERT_EQ(r.states, (std::vector<std::string>{"WaitPlay", "Play", "Lost"}));
  EXPECT_LT(r.stateTimes[2] - r.stateTimes[1], 15.0);
  EXPECT_EQ(r.lossReports, 1);
  // The score is the progress slider, which followed the runner to the first block (z 26 of 158).
  EXPECT_NEAR(r.lossScore, 100.0 * 25.0 / 158.0, 2.0);
  EXPECT_EQ(r.storedLevel, 1);  // as stored at the start
}

TEST(SwordsScene, TwentyLossesAndRestartsComeBackToTheSameScene) {
  TAMBLO_LONG_RUN();
  engine::MemoryServices services;
  engine::Scene scene(services.services, 4);
  content::buildSwordsScene(scene, {});
  auto tick = [&](int n) {
    for (int i = 0; i < n; ++i) scene.tick(1.f / 60.f);
  };
  auto bodies = [&] { return scene.system<engine::PhysicsWorld>().bullet().getNumCollisionObjects(); };
  tick(2);
  auto* runner = scene.findObjectOfType<SwordsPlayerAcard>();
  auto* level = scene.findObjectOfType<content::SwordsLevel>();
  const size_t objects = scene.objectCount();
  const int baseBodies = bodies();
  for (int cycle = 0; cycle < 20; ++cycle) {
    SCOPED_TRACE(cycle);
    scene.input().touchDown(0, {540.f, 700.f});
    tick(1);
    scene.input().touchUp(0, {540.f, 700.f});
    tick(1);
    ASSERT_EQ(GameStatusManager::singleton->gameState, GameState::Play);
    if (cycle % 2 == 1) {
      // Straight at the first fruit wall with one sword: it flies, cuts, and the empty ring loses.
      const float z = level->layout().fruitWalls.front().triggerZ - 1.f;
      runner->transform().setPosition({0.f, 0.f, z});
    }
    int guard = 0;
    while (GameStatusManager::singleton->gameState == GameState::Play && guard++ < 60 * 15) tick(1);
    ASSERT_EQ(GameStatusManager::singleton->gameState, GameState::Lost);
    if (cycle % 2 == 1) {
      EXPECT_FALSE(scene.findObjectsOfType<HalfFruit>().empty());  // the cut apple's halves lie about
    }
    tick(30);
    scene.input().keyPress("Return");
    tick(1);
    scene.input().keyRelease("Return");
    tick(1);
    ASSERT_EQ(GameStatusManager::singleton->gameState, GameState::WaitPlay);
    EXPECT_EQ(scene.objectCount(), objects);
    EXPECT_EQ(bodies(), baseBodies);
    EXPECT_EQ(runner->i_sword_num, 1);
    EXPECT_EQ(Sword::GetAllSword(scene).size(), 1u);
    EXPECT_TRUE(scene.findObjectsOfType<HalfFruit>().empty());
    EXPECT_EQ(scene.findObjectsOfType<engine::TrailRenderer>(true).size(), 1u);
    EXPECT_NEAR(runner->transform().position().z, 0.f, 1e-3f);
    // One start report at the scene's start; a start and a loss each cycle.
    EXPECT_EQ(services.analytics.reports.size(), 1u + 2u * static_cast<size_t>(cycle + 1));
    tick(20);  // past the tap lock-out after the restart
  }
}
