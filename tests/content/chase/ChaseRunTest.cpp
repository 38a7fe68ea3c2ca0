// The crystal chase end to end: headless runs from a fresh data directory (the autoplayer's win, a
// tap and nothing more against the shipped chaser and a pursuing policy), twenty restarts, and the
// level plan.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Headless.h"
#include "content/chase/ChaseModel.h"
#include "content/chase/ChaseRound.h"
#include "content/chase/ChaseScene.h"
#include "content/chase/ChaseStage.h"
#include "content/chase/ChaseTraining.h"
#include "content/common/Scaffold.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/Scene.h"
#include "engine/agents/AgentLoop.h"
#include "engine/agents/Policy.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "modes/learned/TorchAiAgent.h"
#include "modes/learned/TorchRunnerAiCharacter.h"
#include "tests/app/TestDirs.h"
#include "tests/support/LongRun.h"

using nlohmann::json;

namespace {

// The events of one chase run that the tests compare. finished keeps whole reports, because the
// loss test reads won and t from them.
struct HeadlessRun {
  std::vector<std::string> states;
  std::vector<json> finished;
  int storedLevel = 0;
  json end;
};

// An empty policyFile leaves the choice of chaser to the game; a path makes the run load that
// policy instead. Output is read line by line, and a line that isn't JSON throws and fails the
// test.
HeadlessRun runHeadlessChase(const testing_dirs::TempDir& dir, double seconds, const std::string& script, bool autoplay,
                             const std::string& policyFile = "") {
  app::Options o;
  o.headless = true;
  o.mode = "chase";
  o.seconds = seconds;
  o.level = 1;
  o.autoplay = autoplay;
  o.dataDir = (dir / "data").string();
  o.policyFile = policyFile;
  if (!script.empty()) {
    testing_dirs::writeText(dir / "input.json", script);
    o.inputFile = (dir / "input.json").string();
  }
  std::ostringstream out, err;
  EXPECT_EQ(app::runHeadless(o, out, err), 0) << err.str();
  HeadlessRun r;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    const json j = json::parse(line);
    if (j["event"] == "state") r.states.push_back(j["value"]);
    // The kind is read only once the event is known to be a report, since indexing a const json
    // with a missing key isn't allowed.
    if (j["event"] == "report" && j["kind"] == "level_finished") r.finished.push_back(j);
    if (j["event"] == "setting" && j["key"] == "Tamblolevelnumkey") r.storedLevel = j["value"];
    if (j["event"] == "end") r.end = j;
  }
  return r;
}

engine::Policy pursuer() { return content::handPursuer(); }

// One press and release of finger 0, without the array brackets, so the caller wraps it into a
// full script.
constexpr const char* kTap = R"(
  {"t": 0.30, "kind": "down", "x": 540, "y": 1560, "finger": 0},
  {"t": 0.35, "kind": "up", "x": 540, "y": 1560, "finger": 0})";

}  // namespace

TEST(ChaseRun, AutoplayerWinsLevelOneAndStoresLevelTwo) {
  testing_dirs::TempDir dir;
  const HeadlessRun r = runHeadlessChase(dir, 30.0, "", true);
  EXPECT_EQ(r.states, (std::vector<std::string>{"WaitPlay", "Play", "WinPass"}));
  EXPECT_EQ(r.storedLevel, 2);
  // Wins send no level_finished report, so an empty list also shows that the hero was not caught
  // on the way.
  EXPECT_TRUE(r.finished.empty());
}

TEST(ChaseRun, ATapAndNothingMoreIsCaughtAndLosesOnce) {
  // The game's own trained chaser (no --policy), and the hand-made pursuer through --policy.
  for (const bool shipped : {true, false}) {
    SCOPED_TRACE(shipped ? "shipped policy" : "hand pursuer");
    // A new directory for each policy, so the second run can't start from anything the first one
    // stored.
    testing_dirs::TempDir dir;
    std::string policyFile;
    if (!shipped) {
      // The headless options take a path and not a policy object, so the pursuer is written to a
      // file first. If saving fails there is nothing to test, hence the ASSERT.
      policyFile = (dir / "pursuer.json").string();
      ASSERT_TRUE(engine::savePolicy(pursuer(), policyFile));
    }
    const HeadlessRun r = runHeadlessChase(dir, 30.0, std::string("[") + kTap + "]", false, policyFile);
    EXPECT_EQ(r.states, (std::vector<std::string>{"WaitPlay", "Play", "Lost"}));
    ASSERT_EQ(r.finished.size(), 1u);
    EXPECT_EQ(r.finished[0]["won"], false);
    EXPECT_LT(r.finished[0]["t"].get<double>(), 30.0);
    // Losing keeps the level at 1; a value of 0 would mean that the run never printed the setting.
    EXPECT_EQ(r.storedLevel, 1);
  }
}

TEST(ChaseRun, LevelsHaveTheirCrystalsAndChasers) {
  struct Case {
    int level, crystals, chasers;
  };
  // Pairs around the changes: the second chaser comes between levels 9 and 10 while the crystals
  // stay at five. Levels 20 and 40 agree, so neither count grows any further between them.
  for (const Case& c : {Case{1, 3, 1}, Case{4, 4, 1}, Case{9, 5, 1}, Case{10, 5, 2}, Case{20, 8, 2}, Case{40, 8, 2}}) {
    EXPECT_EQ(content::chaseCrystalCount(c.level), c.crystals) << c.level;
    EXPECT_EQ(content::chaserCount(c.level), c.chasers) << c.level;
  }
  EXPECT_FLOAT_EQ(content::chaseHeroSpeed(1), content::kChaseHeroSpeed);
  EXPECT_FLOAT_EQ(content::chaseHeroSpeed(100), 3.6f);
}

TEST(ChaseRun, TwentyRestartsPutEverythingBackAtItsBaseline) {
  TAMBLO_LONG_RUN();
  engine::MemoryServices services;
  engine::Scene scene(services.services, 7);
  content::SceneSettings settings;
  settings.level = 10;  // two chasers, five crystals
  settings.autoplay = true;
  content::buildChaseScene(scene, settings);
  // Set before the first tick, so the chasers are steered by the pursuer from the start and the
  // test doesn't depend on how the shipped policy was trained.
  scene.system<engine::AgentLoop>().setPolicy(std::make_shared<const engine::Policy>(pursuer()));
  scene.tick(1.f / 60.f);
  auto bodies = [&scene] {
    return scene.findObjectsOfType<engine::Rigidbody>().size() + scene.findObjectsOfType<engine::Collider>().size();
  };
  const size_t objects = scene.objectCount();
  const size_t bodies0 = bodies();
  content::ChaseRound* round = content::ChaseRound::singleton;
  ASSERT_NE(round, nullptr);
  ASSERT_EQ(round->chasers.size(), 2u);
  std::vector<engine::Vec3> starts;
  // Start positions are read while the round still waits for play, before a chaser has gone after
  // the hero.
  for (auto& c : round->chasers) starts.push_back(c->transform().position());
  std::vector<engine::Vec3> layouts;
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    // Up to three seconds for the autoplayer to start the round, then up to two seconds of play.
    // Both loops end early when the state changes, so a quick catch or win isn't played past.
    for (int f = 0; f < 180 && GameStatusManager::singleton->gameState == GameState::WaitPlay; ++f) scene.tick(1.f / 60.f);
    for (int f = 0; f < 120 && GameStatusManager::singleton->gameState == GameState::Play; ++f) scene.tick(1.f / 60.f);
    // Ends a round that is still open, so that each restart follows a finished one.
    if (GameStatusManager::singleton->gameState == GameState::Play) LevelManager::singleston->DieDeal();
    // A win raises the level. Going back to 10 keeps two chasers and five crystals, which the
    // counts below rely on.
    if (GameStatusManager::singleton->gameState == GameState::WinPass) LevelManager::singleston->setLeveNum(10);
    ASSERT_TRUE(scene.runAction(content::kRestartAction));
    scene.tick(1.f / 60.f);
    EXPECT_EQ(GameStatusManager::singleton->gameState, GameState::WaitPlay);
    EXPECT_EQ(scene.objectCount(), objects);
    EXPECT_EQ(bodies(), bodies0);
    EXPECT_LT(glm::length(round->hero->transform().position() - content::kChaseHeroStart), 1e-3f);
    for (size_t k = 0; k < 2; ++k) {
      EXPECT_LT(glm::length(round->chasers[k]->transform().position() - starts[k]), 1e-3f) << k;
      // A chaser's speed can change during a round, so being back in place isn't enough: the
      // multiplier has to be 1 again too.
      EXPECT_FLOAT_EQ(round->chasers[k]->getComponent<TorchRunnerAiCharacter>()->getMoveSpeed(), 1.f);
    }
    EXPECT_EQ(round->crystalsTaken(), 0);
    EXPECT_EQ(round->crystalsTotal(), 5);
    // Inactive crystals are left out, as they aren't part of the current layout. Each restart adds
    // its five positions to the end of the list.
    for (auto& c : round->crystals)
      if (c->activeSelf()) layouts.push_back(c->transform().position());
  }
  // New crystals every restart.
  ASSERT_GE(layouts.size(), 10u);
  // With five crystals a restart, entries 0 and 5 are the first crystals of the first and second
  // restarts. The size check above makes both indexes valid.
  EXPECT_NE(layouts[0], layouts[5]);
}

TEST(ChaseRun, TheShippedChaserPolicyIsBuiltInAndFitsTheChaser) {
  const auto policy = content::shippedChaserPolicy();
  ASSERT_NE(policy, nullptr) << "content/models/chaser.policy.json missing from the build";
  // The policy's inputs and outputs must match what the agent feeds it and reads back, or it
  // couldn't steer the chaser.
  EXPECT_TRUE(policy->fits(TorchAiAgent::Shape()));
  // The policy carries its training record as JSON text inside a string field, so it needs a parse
  // of its own.
  const nlohmann::json made = nlohmann::json::parse(policy->made);
  EXPECT_EQ(made["held_out"].size(), 4u);
  // Its recorded evaluation: it out-catches every baseline against the walking evader, and runs
  // down nearly every standing one.
  for (const char* key : {"held_out", "held_out_standing"}) {
    SCOPED_TRACE(key);
    ASSERT_EQ(made[key].size(), 4u);
    // The trained policy has to come first, because the loop below compares entry 0 with the three
    // baselines after it.
    ASSERT_EQ(made[key][0]["policy"], "trained");
    for (size_t i = 1; i < 4; ++i)
      EXPECT_GT(made[key][0]["catch_rate"].get<double>(), made[key][i]["catch_rate"].get<double>()) << i;
  }
  EXPECT_GE(made["held_out_standing"][0]["catch_rate"].get<double>(), 0.9);
  // A decision within the branches.
  std::vector<float> obs = {0.f, 0.f, -5.f, 0.f, 0.f, 6.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f};
  // Filled with -1, which is outside both branches, so an action that decide leaves unwritten
  // fails the checks. Valid values are 0 to 5 for the first branch and 0 to 2 for the second.
  std::vector<int> actions(2, -1);
  policy->decide(obs, actions);
  EXPECT_GE(actions[0], 0);
  EXPECT_LT(actions[0], 6);
  EXPECT_GE(actions[1], 0);
  EXPECT_LT(actions[1], 3);
}
