// The cube tower and the ball cube end to end: the headless runner from a fresh data directory (the
// autoplayers' wins, a tap with no steering that loses at the first wall), and the restart cycles in
// one process, back to the same objects and bodies each time.

#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Headless.h"
#include "content/cubes/BallcubeSet.h"
#include "content/cubes/CubesCourse.h"
#include "content/cubes/CubesScene.h"
#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "modes/collectslice/CubePlayerAcard.h"
#include "modes/pushbounce/BaseCube.h"
#include "modes/pushbounce/BounceCube.h"
#include "support/LongRun.h"
#include "tests/app/TestDirs.h"

#include <btBulletDynamicsCommon.h>

using nlohmann::json;

namespace {

// states and stateTimes grow together, so the same index gives a state and the second it was
// entered. storedLevel stays 0 if the run never writes the setting.
struct HeadlessRun {
  std::vector<std::string> states;
  std::vector<double> stateTimes;
  int lossReports = 0;
  int storedLevel = 0;
};

HeadlessRun runHeadless(const char* mode, bool autoplay, const std::string& input, float seconds) {
  // Each run gets its own temporary data directory, so no stored level from another run can leak
  // in.
  testing_dirs::TempDir dir;
  app::Options o;
  o.headless = true;
  o.mode = mode;
  o.level = 1;
  o.seed = 2;
  o.autoplay = autoplay;
  o.frames = static_cast<int>(seconds * 60.f);
  o.dataDir = dir.path().string();
  // The file is named in the options when there is input to play; otherwise the option stays
  // unset.
  if (!input.empty()) {
    testing_dirs::writeText(dir / "input.json", input);
    o.inputFile = (dir / "input.json").string();
  }
  std::ostringstream out, err;
  // EXPECT rather than ASSERT, because an ASSERT returns without a value and cannot be used in a
  // function that returns one.
  EXPECT_EQ(app::runHeadless(o, out, err), 0) << err.str();
  HeadlessRun r;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    // The runner writes one JSON object per line, told apart by its event field.
    const json j = json::parse(line);
    if (j["event"] == "state") {
      r.states.push_back(j["value"]);
      r.stateTimes.push_back(j["t"]);
    }
    if (j["event"] == "report" && j["kind"] == "level_finished") ++r.lossReports;
    // Later lines overwrite earlier ones, so the value left is the last one stored.
    if (j["event"] == "setting" && j["key"] == "Tamblolevelnumkey") r.storedLevel = j["value"];
  }
  return r;
}

// One tap to start the level and nothing after it, so the runner is never steered.
const char* kOneTap = R"([
    {"t": 0.30, "kind": "down", "x": 540, "y": 700},
    {"t": 0.40, "kind": "up", "x": 540, "y": 700}
  ])";

// Keeps one scene alive through many restarts, in contrast to the headless runs, which start from
// nothing each time. The services come first so that they outlive the scene.
struct Cycle {
  engine::MemoryServices services;
  engine::Scene scene{services.services, 4};
  void tick(int n) {
    for (int i = 0; i < n; ++i) scene.tick(1.f / 60.f);
  }
  // Counts all collision objects in Bullet's world, including static ones that are no moving
  // bodies, so leftover scenery colliders would show up too.
  int bodies() { return scene.system<engine::PhysicsWorld>().bullet().getNumCollisionObjects(); }
  void tap() {
    scene.input().touchDown(0, {540.f, 700.f});
    tick(1);
    scene.input().touchUp(0, {540.f, 700.f});
    tick(1);
  }
  void pressReturn() {
    scene.input().keyPress("Return");
    tick(1);
    scene.input().keyRelease("Return");
    tick(1);
  }
  GameState state() const { return GameStatusManager::singleton->gameState; }
};

}  // namespace

TEST(CubesScene, TheAutoplayerWinsLevelOneFromAFreshDataDirectory) {
  TAMBLO_LONG_RUN();
  const HeadlessRun r = runHeadless("cubes", true, "", 45.f);
  EXPECT_EQ(r.states, (std::vector<std::string>{"WaitPlay", "Play", "WinPass"}));
  EXPECT_EQ(r.lossReports, 0);
  EXPECT_EQ(r.storedLevel, 2);
}

TEST(CubesScene, ARunnerNeverSteeredLosesAtTheFirstWallWithinFifteenSeconds) {
  const HeadlessRun r = runHeadless("cubes", false, kOneTap, 20.f);
  // Must stop the test on a mismatch, since the next line reads the second and third entries.
  ASSERT_EQ(r.states, (std::vector<std::string>{"WaitPlay", "Play", "Lost"}));
  EXPECT_LT(r.stateTimes[2] - r.stateTimes[1], 15.0);
  EXPECT_EQ(r.lossReports, 1);
  // A loss leaves the stored level at 1, where a win would have raised it to 2.
  EXPECT_EQ(r.storedLevel, 1);
}

TEST(BallcubeScene, TheAutoplayerDropsTheBallIntoTheSphereFromAFreshDataDirectory) {
  TAMBLO_LONG_RUN();
  const HeadlessRun r = runHeadless("ballcube", true, "", 40.f);
  EXPECT_EQ(r.states, (std::vector<std::string>{"WaitPlay", "Play", "WinPass"}));
  EXPECT_EQ(r.lossReports, 0);
  EXPECT_EQ(r.storedLevel, 2);
}

TEST(CubesScene, TwentyLossesAndRestartsComeBackToTheSameScene) {
  TAMBLO_LONG_RUN();
  Cycle c;
  content::buildCubesScene(c.scene, {});
  // Two frames let the first bodies enter the physics world before the baseline is taken.
  c.tick(2);
  const size_t objects = c.scene.objectCount();
  const int baseBodies = c.bodies();
  // Counted apart from the physics world, so a component that left the world but was never
  // destroyed is still noticed.
  const int baseRigidbodies = engine::Rigidbody::liveCount();
  for (int cycle = 0; cycle < 20; ++cycle) {
    SCOPED_TRACE(cycle);
    c.tap();
    ASSERT_EQ(c.state(), GameState::Play);
    // At most 900 frames, or 15 s, are played. A run that never ends then fails at the check below
    // instead of hanging the test.
    int guard = 0;
    while (c.state() == GameState::Play && guard++ < 60 * 15) c.tick(1);
    ASSERT_EQ(c.state(), GameState::Lost);
    c.tick(30);  // loose cubes still falling, knocked cubes left behind
    c.pressReturn();
    ASSERT_EQ(c.state(), GameState::WaitPlay);
    c.tick(3);  // the new pieces' bodies join the world at the next physics step
    EXPECT_EQ(c.scene.objectCount(), objects);
    EXPECT_EQ(c.bodies(), baseBodies);
    EXPECT_EQ(engine::Rigidbody::liveCount(), baseRigidbodies);
    EXPECT_TRUE(c.scene.findObjectsOfType<BounceCube>().empty());
    // ASSERT, because front() on an empty list would be undefined.
    ASSERT_EQ(BaseCube::GetAllBaseCube(c.scene).size(), 1u);
    EXPECT_EQ(BaseCube::GetAllBaseCube(c.scene).front()->index, 0);
    const CubePlayerAcard* runner = c.scene.findObjectOfType<content::CubesLevel>()->character();
    ASSERT_NE(runner, nullptr);
    EXPECT_NEAR(runner->transform().position().y, 1.6f, 1e-4f);
    EXPECT_NEAR(runner->transform().position().z, 0.f, 1e-4f);
    // One report comes from before the first tap and two from each round, its start and its loss:
    // 3 after the first cycle, 41 after the twentieth. The restart adds none.
    EXPECT_EQ(c.services.analytics.reports.size(), 1u + 2u * static_cast<size_t>(cycle + 1));
    c.tick(17);  // past the tap lock-out after the restart
  }
}

TEST(BallcubeScene, TwentyLossesAndRestartsComeBackToTheSameScene) {
  TAMBLO_LONG_RUN();
  Cycle c;
  content::buildBallcubeScene(c.scene, {});
  c.tick(2);
  const size_t objects = c.scene.objectCount();
  const int baseBodies = c.bodies();
  // The level object lives through the restarts, so this pointer is fetched once; the ball is
  // fetched again in each cycle because the pieces are made anew.
  auto* level = c.scene.findObjectOfType<content::BallcubeLevel>();
  for (int cycle = 0; cycle < 20; ++cycle) {
    SCOPED_TRACE(cycle);
    c.tap();
    ASSERT_EQ(c.state(), GameState::Play);
    // The ball beside the sphere: it falls past the road and is lost.
    engine::GameObject* ball = level->view().ball.get();
    ASSERT_NE(ball, nullptr);
    ball->transform().setPosition({0.f, 3.f, 4.f});
    // Here 300 frames, or 5 s, are enough for the fall.
    int guard = 0;
    while (c.state() == GameState::Play && guard++ < 60 * 5) c.tick(1);
    ASSERT_EQ(c.state(), GameState::Lost);
    c.tick(60);  // the ball keeps falling: one loss only
    // Checked after a further second of falling, so a second loss report for the same ball would
    // be caught: 3 in the first cycle, 5 in the next.
    EXPECT_EQ(c.services.analytics.reports.size(), 3u + 2u * static_cast<size_t>(cycle));
    c.pressReturn();
    ASSERT_EQ(c.state(), GameState::WaitPlay);
    c.tick(3);  // the new pieces' bodies join the world at the next physics step
    EXPECT_EQ(c.scene.objectCount(), objects);
    EXPECT_EQ(c.bodies(), baseBodies);
    // The new ball is back at its starting height; the tolerance leaves room for the few physics
    // steps already taken.
    EXPECT_NEAR(level->view().ball.get()->transform().position().y, content::kBallCubeCentre.y, 0.05f);
    // With the three frames above this makes 20, or a third of a second, before the next tap.
    c.tick(17);
  }
}
