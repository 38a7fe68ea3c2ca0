/*
 * Holds handles to the enabled agents in joining order and steps them before each physics step.
 */
#include "engine/agents/AgentLoop.h"

#include <algorithm>

#include "engine/agents/Agent.h"

namespace engine {

void AgentLoop::add(Agent& agent) {
  for (const auto& h : agents_)
    if (h.get() == &agent) return;
  agents_.emplace_back(&agent);
}

void AgentLoop::remove(Agent& agent) {
  // Empties the slot rather than erasing it, so indices stay valid when an agent leaves mid-pass;
  // the pass erases empty slots at its end.
  for (auto& h : agents_)
    if (h.get() == &agent) h.reset();
}

size_t AgentLoop::agentCount() const {
  return static_cast<size_t>(std::count_if(agents_.begin(), agents_.end(), [](const auto& h) { return h.get(); }));
}

void AgentLoop::beforePhysicsStep(float) {
  // Agents added during the pass take their first turn in the next step.
  const size_t n = agents_.size();
  // Indexed because an add during the pass may reallocate the vector.
  for (size_t i = 0; i < n; ++i) {
    Agent* a = agents_[i].get();
    if (a && a->isActiveAndEnabled()) a->stepAgent(policy_.get());
  }
  std::erase_if(agents_, [](const Handle<Agent>& h) { return !h.get(); });
}

}  // namespace engine
