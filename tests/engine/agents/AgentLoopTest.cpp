// The agent loop: a decision on every fifth physics step and nothing between, a step's later reward
// replacing its earlier one, rewards summed into the next decision, an end and the next begin in
// one step with the episode recorded, the scene's policy before the fallback, and agents that go.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/agents/Agent.h"
#include "engine/agents/AgentLoop.h"

namespace {

/// One observation (the physics step's number), one branch of two; the fallback picks 1. Each step
/// it sets the reward the script gives for that step; it ends its episode on the step asked.
struct ScriptedAgent : engine::Agent {
  int step = -1;  // physics steps seen by the loop's turn
  std::vector<int> decidedAt;
  std::vector<int> begunAt;
  std::vector<int> actions;
  std::vector<std::vector<float>> rewards;  // per step: rewards set in order
  int endAt = -1;
  int initialized = 0;

  engine::PolicyShape shape() const override { return {1, {2}}; }
  void initialize() override { ++initialized; }
  void collectObservations(std::vector<float>& s) override { s.push_back(static_cast<float>(step)); }
  void onActionReceived(std::span<const int> a) override {
    decidedAt.push_back(step);
    actions.push_back(a[0]);
  }
  void onEpisodeBegin() override { begunAt.push_back(step); }
  void heuristic(std::span<int> a) override { a[0] = 1; }
  void fixedUpdate() override {
    ++step;  // runs after the loop's turn of the same step
    if (step < static_cast<int>(rewards.size()))
      for (float r : rewards[static_cast<size_t>(step)]) setReward(r);
    if (step == endAt) endEpisode("asked");
  }
};

struct LoopScene {
  engine::MemoryServices services;
  engine::Scene scene{services.services};
  ScriptedAgent* agent = nullptr;
  LoopScene() { agent = scene.createObject("Agent")->addComponent<ScriptedAgent>(); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) scene.tick(engine::Clock::kFixedDeltaTime);
  }
};

/// A one-layer policy of shape {1, {2}} whose output prefers branch value 0.
std::shared_ptr<const engine::Policy> preferZero() {
  engine::Policy p;
  p.observations = 1;
  p.branches = {2};
  p.layers.push_back({1, 2, engine::Activation::Linear, {0.f, 0.f}, {1.f, 0.f}});
  return std::make_shared<const engine::Policy>(p);
}

}  // namespace

TEST(AgentLoop, DecidesEveryFifthStepFromTheFirstAndRepeatsNothing) {
  LoopScene t;
  t.steps(12);
  // The loop's turn comes before the step's hooks: at the turn of step k the agent has seen k - 1.
  EXPECT_EQ(t.agent->initialized, 1);
  EXPECT_EQ(t.agent->decidedAt, (std::vector<int>{-1, 4, 9}));
  EXPECT_EQ(t.agent->begunAt, (std::vector<int>{-1}));
  EXPECT_EQ(t.agent->decisions(), 3);
  EXPECT_EQ(t.agent->actions, (std::vector<int>{1, 1, 1}));
  EXPECT_FALSE(t.agent->decidedByPolicy());
  EXPECT_EQ(t.agent->lastObservations(), (std::vector<float>{9.f}));
  EXPECT_EQ(t.agent->episodeSteps(), 12);
}

TEST(AgentLoop, RewardsOfTheStepsBetweenDecisionsGoWithTheNextOne) {
  LoopScene t;
  // Steps 0..4 before the second decision: step 2 sets 5 and then 2 (the later one stands).
  t.agent->rewards = {{1.f}, {}, {5.f, 2.f}, {0.5f}, {0.25f}, {8.f}};
  t.steps(5);
  EXPECT_EQ(t.agent->decisions(), 1);
  EXPECT_FLOAT_EQ(t.agent->stepReward(), 0.25f);
  t.steps(1);
  EXPECT_EQ(t.agent->decisions(), 2);
  EXPECT_FLOAT_EQ(t.agent->lastDecisionReward(), 1.f + 2.f + 0.5f + 0.25f);
  t.steps(5);
  EXPECT_FLOAT_EQ(t.agent->lastDecisionReward(), 8.f);
}

TEST(AgentLoop, AnEndAndTheNextBeginFallInOneStepAndAreRecorded) {
  LoopScene t;
  t.agent->rewards = {{1.f}, {1.f}, {1.f}, {1.f}, {1.f}, {1.f}, {1.f}, {3.f}};
  t.agent->endAt = 7;
  t.steps(8);
  ASSERT_EQ(t.agent->episodes().size(), 1u);
  const engine::EpisodeRecord& r = t.agent->episodes().front();
  EXPECT_DOUBLE_EQ(r.cumulativeReward, 7.f + 3.f);
  EXPECT_EQ(r.steps, 8);
  EXPECT_EQ(r.cause, "asked");
  // Begun again in the ending step; the new episode decides at its own first step, then every fifth.
  EXPECT_EQ(t.agent->begunAt, (std::vector<int>{-1, 7}));
  EXPECT_EQ(t.agent->episodesBegun(), 2);
  EXPECT_FLOAT_EQ(t.agent->lastDecisionReward(), 3.f + 1.f + 1.f);
  t.steps(6);
  EXPECT_EQ(t.agent->decidedAt, (std::vector<int>{-1, 4, 7, 12}));
  EXPECT_EQ(t.agent->episodeSteps(), 6);
  EXPECT_EQ(t.agent->episodesEnded(), 1);
}

TEST(AgentLoop, ScenePolicyDrivesAgentsWithoutTheirOwnAndAShapeMismatchFallsBack) {
  LoopScene t;
  t.scene.system<engine::AgentLoop>().setPolicy(preferZero());
  t.steps(1);
  EXPECT_TRUE(t.agent->decidedByPolicy());
  EXPECT_EQ(t.agent->actions.back(), 0);
  // Its own policy, of another shape: refused once, the fallback decides.
  engine::Policy wrong;
  wrong.observations = 3;
  wrong.branches = {2};
  wrong.layers.push_back({3, 2, engine::Activation::Linear, std::vector<float>(6, 0.f), {1.f, 0.f}});
  t.agent->policy = std::make_shared<const engine::Policy>(wrong);
  engine::log::setQuietErrors(true);
  engine::log::clearErrors();
  t.steps(10);
  EXPECT_FALSE(t.agent->decidedByPolicy());
  EXPECT_EQ(t.agent->actions.back(), 1);
  EXPECT_EQ(engine::log::errors().size(), 1u);
  engine::log::setQuietErrors(false);
}

TEST(AgentLoop, DisabledAndDestroyedAgentsLeaveTheLoop) {
  LoopScene t;
  auto* second = t.scene.createObject("Second")->addComponent<ScriptedAgent>();
  t.steps(1);
  EXPECT_EQ(t.scene.system<engine::AgentLoop>().agentCount(), 2u);
  t.agent->setEnabled(false);
  t.scene.destroy(&second->gameObject());
  t.steps(6);
  EXPECT_EQ(t.agent->decisions(), 1);
  EXPECT_EQ(t.scene.system<engine::AgentLoop>().agentCount(), 0u);
  // Back in the loop, it picks its count up where it left it (one step after a decision).
  t.agent->setEnabled(true);
  t.steps(4);
  EXPECT_EQ(t.agent->decisions(), 1);
  t.steps(1);
  EXPECT_EQ(t.agent->decisions(), 2);
}
