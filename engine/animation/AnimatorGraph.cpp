/*
 * Builds the description of an animation graph: parameters, states and transitions are appended to
 * plain vectors, and states are looked up by name. Parameter and state names stay unique because
 * adding a known one updates the entry in place, while transitions simply accumulate in the order
 * added. The transition builders return the same object so that conditions chain.
 */
#include "engine/animation/AnimatorGraph.h"

#include <algorithm>

namespace engine {

AnimTransition& AnimTransition::when(std::string param, bool value) {
  conditions.push_back({std::move(param), value ? AnimCondition::Mode::If : AnimCondition::Mode::IfNot, 0.f});
  return *this;
}

AnimTransition& AnimTransition::whenTrigger(std::string param) { return when(std::move(param), true); }

AnimTransition& AnimTransition::when(std::string param, AnimCondition::Mode mode, float threshold) {
  conditions.push_back({std::move(param), mode, threshold});
  return *this;
}

AnimTransition& AnimTransition::afterExitTime(float normalized) {
  exitTime = normalized;
  return *this;
}

AnimatorGraph& AnimatorGraph::addParam(std::string name, AnimParamType type, float value) {
  for (auto& p : params_)
    if (p.name == name) {
      p.type = type;
      p.defaultValue = value;
      return *this;
    }
  // A new name goes to the end, while a re-declared one keeps its place in the list.
  params_.push_back({std::move(name), type, value});
  return *this;
}

AnimatorGraph& AnimatorGraph::addBool(std::string name, bool value) {
  return addParam(std::move(name), AnimParamType::Bool, value ? 1.f : 0.f);
}
AnimatorGraph& AnimatorGraph::addInt(std::string name, int value) {
  return addParam(std::move(name), AnimParamType::Int, static_cast<float>(value));
}
AnimatorGraph& AnimatorGraph::addFloat(std::string name, float value) {
  return addParam(std::move(name), AnimParamType::Float, value);
}
AnimatorGraph& AnimatorGraph::addTrigger(std::string name) { return addParam(std::move(name), AnimParamType::Trigger, 0.f); }

AnimState& AnimatorGraph::addState(std::string name, AnimClip clip) {
  // Raising the length first covers both the new and the replaced clip.
  clip.length = std::max(clip.length, 0.001f);
  for (auto& s : states_)
    if (s.name == name) {
      // Only the clip changes here: the speed, speed parameter and hooks set on the state earlier
      // stay.
      s.clip = std::move(clip);
      return s;
    }
  // Must run before the name is moved from below. A default chosen earlier through setDefaultState
  // is kept.
  if (states_.empty() && defaultState_.empty()) defaultState_ = name;
  AnimState s;
  s.name = std::move(name);
  s.clip = std::move(clip);
  states_.push_back(std::move(s));
  return states_.back();
}

AnimTransition& AnimatorGraph::addTransition(std::string from, std::string to) {
  AnimTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  transitions_.push_back(std::move(t));
  return transitions_.back();
}

// The empty source name is what marks a transition as coming from any state.
AnimTransition& AnimatorGraph::addAnyTransition(std::string to) { return addTransition({}, std::move(to)); }

int AnimatorGraph::stateIndex(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorGraph::defaultStateIndex() const {
  if (states_.empty()) return -1;
  int i = stateIndex(defaultState_);
  // A default name that matches no state falls back to the first state added.
  return i >= 0 ? i : 0;
}

}  // namespace engine
