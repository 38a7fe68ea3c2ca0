/*
 * Runs one agent's decisions, rewards and episodes. A reward set during one step is held in
 * stepReward_ until the next stepAgent or endEpisode adds it to the totals. stepAgent then decides
 * when the period's counter is at zero, and beginEpisode resets that counter.
 */
#include "engine/agents/Agent.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/agents/AgentLoop.h"

namespace engine {

void Agent::onEnable() { scene().system<AgentLoop>().add(*this); }

void Agent::onDisable() {
  // Looks the loop up without creating it, as there is nothing to leave if none exists.
  if (auto* loop = scene().findSystem<AgentLoop>()) loop->remove(*this);
}

void Agent::stepAgent(const Policy* scenePolicy) {
  pendingReward_ += stepReward_;
  episodeReturn_ += stepReward_;
  stepReward_ = 0.f;
  if (!initialized_) {
    initialized_ = true;
    initialize();
    beginEpisode();
  }
  if (sinceDecision_ == 0) decide(scenePolicy);
  // With a period of 5 the counter runs 0, 1, 2, 3, 4, 0, deciding at each 0; a period of 1 or
  // less decides every step.
  sinceDecision_ = decisionPeriod > 1 ? (sinceDecision_ + 1) % decisionPeriod : 0;
  ++episodeSteps_;
}

void Agent::decide(const Policy* scenePolicy) {
  const PolicyShape s = shape();
  observations_.clear();
  collectObservations(observations_);
  actions_.assign(s.branches.size(), 0);
  const Policy* p = policy ? policy.get() : scenePolicy;
  if (p && !p->fits(s)) {
    // Remembers the refused policy so the error isn't logged again at every decision.
    if (refused_ != p) {
      refused_ = p;
      log::error("policy: " + gameObject().name() + " takes " + std::to_string(s.observations) +
                 " observations and " + std::to_string(s.branches.size()) +
                 " branches the policy does not fit; it runs its fallback");
    }
    p = nullptr;
  }
  byPolicy_ = p != nullptr;
  if (p)
    p->decide(observations_, actions_);
  else
    heuristic(actions_);
  lastDecisionReward_ = pendingReward_;
  pendingReward_ = 0.f;
  ++decisions_;
  onActionReceived(actions_);
}

void Agent::beginEpisode() {
  episodeReturn_ = 0.0;
  pendingReward_ = 0.f;
  episodeSteps_ = 0;
  sinceDecision_ = 0;
  ++episodesBegun_;
  onEpisodeBegin();
}

void Agent::endEpisode(std::string cause) {
  EpisodeRecord r;
  r.cumulativeReward = episodeReturn_ + stepReward_;
  r.steps = episodeSteps_;
  r.cause = std::move(cause);
  // The episode's last rewards go with it: the trainer reads them as the final decision's.
  lastDecisionReward_ = pendingReward_ + stepReward_;
  // Already counted in the record, so it must not leak into the next episode.
  stepReward_ = 0.f;
  episodes_.push_back(std::move(r));
  if (episodes_.size() > kKeptEpisodes) episodes_.pop_front();
  ++episodesEnded_;
  // Before the first step, stepAgent begins the episode itself, after initialize().
  if (initialized_) beginEpisode();
}

}  // namespace engine
