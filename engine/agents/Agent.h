#pragma once
// A learning agent: a component that the scene's agent loop asks for observations, gives a choice
// per discrete action branch (from a policy, or from the agent's own fallback), rewards and puts
// through episodes.
//
// The loop (AgentLoop) runs at the start of every physics step, before the components' physics-step
// hooks, for every active agent in the order they became active:
//   1. the previous step's reward (setReward) is closed: added to the episode's return and to the
//      reward that goes with the next decision;
//   2. the first time: initialize(), then an episode begins (onEpisodeBegin());
//   3. every decisionPeriod-th step of an episode, from its first: collectObservations(), the policy
//      (or heuristic() when there is none or it does not fit), onActionReceived(); nothing is
//      repeated on the steps in between;
//   4. the episode's step count goes up by one.
// endEpisode() records the episode (return, steps, cause) and begins the next one at once, so an
// end and the following begin fall in the same step.
//
// `training` is read by the concrete agent to decide how much an episode start resets: a trainer
// wants every episode from the start, a played scene leaves the runner where it is.

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/agents/Policy.h"

namespace engine {

/// One finished episode.
struct EpisodeRecord {
  /// The rewards of the episode summed.
  double cumulativeReward = 0.0;
  /// Physics steps the episode lasted.
  int steps = 0;
  /// Why it ended, as the agent said ("reached", "fall", ...).
  std::string cause;
};

class Agent : public Component {
 public:
  /// Physics steps between decisions (5 = 0.1 s). Setting.
  int decisionPeriod = 5;
  /// A trainer runs this agent (episode starts reset it fully). Setting.
  bool training = false;
  /// The policy this agent runs; none: the scene's (AgentLoop::setPolicy), else the fallback.
  std::shared_ptr<const Policy> policy;
  /// How many finished episodes are kept in episodes().
  static constexpr size_t kKeptEpisodes = 64;

  /// The observations and branch sizes this agent deals in.
  virtual PolicyShape shape() const = 0;

  // --- Called by the loop (the agent's side) ---
  /// Once, before the first episode.
  virtual void initialize() {}
  /// Appends this agent's observations.
  virtual void collectObservations(std::vector<float>& sensor) {}
  /// One value per branch: the chosen index.
  virtual void onActionReceived(std::span<const int> actions) {}
  virtual void onEpisodeBegin() {}
  /// Fills one value per branch when no policy drives the agent.
  virtual void heuristic(std::span<int> actions) {}

  // --- Called by the agent (the loop's side) ---
  /// Sets the reward of the current physics step, replacing an earlier one of the same step.
  void setReward(float reward) { stepReward_ = reward; }
  /// Ends the episode now (recorded with `cause`) and begins the next one.
  void endEpisode(std::string cause = {});

  // --- Read-outs (trainers, tests) ---
  /// The reward of the current step so far.
  float stepReward() const { return stepReward_; }
  /// The summed reward that went with the latest decision.
  float lastDecisionReward() const { return lastDecisionReward_; }
  /// The latest decision's observations and actions.
  const std::vector<float>& lastObservations() const { return observations_; }
  const std::vector<int>& lastActions() const { return actions_; }
  /// Decisions taken since the scene started.
  int64_t decisions() const { return decisions_; }
  /// Physics steps of the running episode.
  int episodeSteps() const { return episodeSteps_; }
  /// Episodes begun since the scene started.
  int64_t episodesBegun() const { return episodesBegun_; }
  /// The latest finished episodes, oldest first (at most kKeptEpisodes), and how many ended in all.
  const std::deque<EpisodeRecord>& episodes() const { return episodes_; }
  int64_t episodesEnded() const { return episodesEnded_; }
  /// Whether the latest decision came from a policy.
  bool decidedByPolicy() const { return byPolicy_; }

  /// One loop pass of this agent (AgentLoop calls it).
  void stepAgent(const Policy* scenePolicy);

  /// Join and leave the scene's loop: an agent that overrides them calls these first.
  void onEnable() override;
  void onDisable() override;

 private:
  void beginEpisode();
  void decide(const Policy* scenePolicy);

  bool initialized_ = false;
  float stepReward_ = 0.f;
  double episodeReturn_ = 0.0;
  float pendingReward_ = 0.f;
  float lastDecisionReward_ = 0.f;
  int sinceDecision_ = 0;
  int episodeSteps_ = 0;
  int64_t decisions_ = 0;
  int64_t episodesBegun_ = 0;
  int64_t episodesEnded_ = 0;
  bool byPolicy_ = false;
  const Policy* refused_ = nullptr;  // a policy found not to fit (reported once)
  std::vector<float> observations_;
  std::vector<int> actions_;
  std::deque<EpisodeRecord> episodes_;
};

}  // namespace engine
