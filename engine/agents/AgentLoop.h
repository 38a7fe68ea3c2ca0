#pragma once
// The scene's agent loop: at the start of every physics step each active agent takes its turn
// (Agent's header has the order). Holds the scene's policy, which every agent without one of its
// own runs.

#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "engine/SceneSystem.h"
#include "engine/agents/Policy.h"

namespace engine {

class Agent;

class AgentLoop : public SceneSystem {
 public:
  using SceneSystem::SceneSystem;

  /// The policy every agent of the scene without its own runs (null: their fallbacks).
  void setPolicy(std::shared_ptr<const Policy> policy) { policy_ = std::move(policy); }
  const std::shared_ptr<const Policy>& policy() const { return policy_; }

  void add(Agent& agent);
  void remove(Agent& agent);
  size_t agentCount() const;

  void beforePhysicsStep(float dt) override;

 private:
  std::shared_ptr<const Policy> policy_;
  std::vector<Handle<Agent>> agents_;
};

}  // namespace engine
