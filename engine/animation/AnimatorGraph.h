#pragma once
// The description of an animation graph, built in code by the content that uses it: parameters,
// states with their clips and hooks, and transitions. A graph is shared (read-only) by every
// animator that runs it; each animator keeps its own parameter values, time and hook instances.
//
//   auto g = std::make_shared<AnimatorGraph>();
//   g->addBool("Run");
//   g->addState("Idle", {.length = 1.f});
//   g->addState("Running", {.length = 0.8f, .rootVelocity = {0, 0, 6}});
//   g->addTransition("Idle", "Running").when("Run", true);
//   g->addTransition("Running", "Idle").when("Run", false);

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Animator;
class GameObject;

/// What a state reports about itself to hooks and queries.
struct AnimStateInfo {
  std::string name;
  /// Clip cycles played since the state was entered (0.5 = half way through the first cycle).
  /// Keeps growing past 1 for clips that do not loop.
  float normalizedTime = 0.f;
  /// Clip length in seconds.
  float length = 1.f;
  bool loop = true;
  /// Effective playback rate of the state (animator speed x state speed).
  float speed = 1.f;
  bool isName(std::string_view n) const { return name == n; }
};

/// A named moment inside a clip; `action` runs each time playback crosses it (each cycle of a
/// looping clip, once for a clip that does not loop). Events also reach `Animator::onEvent`.
struct AnimEvent {
  /// Position in the clip, 0..1.
  float normalizedTime = 0.f;
  std::string name{};
  std::function<void(Animator&)> action{};
};

/// A clip: timing, root motion and an optional procedural pose.
struct AnimClip {
  /// Seconds per cycle (values below 1 ms are taken as 1 ms).
  float length = 1.f;
  bool loop = true;
  /// Root motion: units per second in the object's own axes (+z forward).
  Vec3 rootVelocity{0.f};
  /// Root turn: degrees per second about the object's up axis (positive turns +z toward +x).
  float rootTurnSpeed = 0.f;
  std::vector<AnimEvent> events{};
  /// Poses the figure each frame while the state plays (`t` is the position in the cycle, 0..1; it
  /// stays at 1 once a clip that does not loop has ended). Content swings limbs from it.
  std::function<void(GameObject&, float t)> pose{};
};

/// A hook bound to a state. Each animator gets its own instance of every hook of its graph (made
/// from the state's prototype), so running values belong to one character and one state.
/// A frame in which the state is entered calls only onStateEnter; each further frame in the state
/// calls onStateUpdate; the frame it is left calls only onStateExit (before the next state's enter).
class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  virtual void onStateEnter(Animator& animator, const AnimStateInfo& state) {}
  virtual void onStateUpdate(Animator& animator, const AnimStateInfo& state) {}
  virtual void onStateExit(Animator& animator, const AnimStateInfo& state) {}
};

enum class AnimParamType { Bool, Int, Float, Trigger };

struct AnimParamDef {
  std::string name;
  AnimParamType type = AnimParamType::Bool;
  float defaultValue = 0.f;  // bools and triggers: 0 or 1
};

/// One test on a parameter. Bools and triggers use If / IfNot; ints and floats the comparisons.
struct AnimCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  std::string parameter;
  Mode mode = Mode::If;
  float threshold = 0.f;
};

struct AnimTransition {
  /// Source state; empty for a transition from any state.
  std::string from;
  std::string to;
  /// All must hold. Triggers used here are consumed when the transition is taken.
  std::vector<AnimCondition> conditions;
  /// When set, the transition also waits for the source's normalized time to reach this value
  /// (for a looping state and a value below 1: to pass it in the current cycle).
  std::optional<float> exitTime;
  /// Any-state transitions only: whether they may restart the state they lead to.
  bool canTransitionToSelf = false;
  /// Normalized time the target state starts at.
  float offset = 0.f;

  // Builders.
  AnimTransition& when(std::string param, bool value);
  AnimTransition& whenTrigger(std::string param);
  AnimTransition& when(std::string param, AnimCondition::Mode mode, float threshold);
  AnimTransition& afterExitTime(float normalized);
};

struct AnimState {
  std::string name;
  AnimClip clip;
  /// Playback rate of this state (multiplies the animator's speed).
  float speed = 1.f;
  /// Optional float parameter that further multiplies the rate.
  std::string speedParameter;
  /// Makes each animator's own hook instances for this state.
  std::vector<std::function<std::unique_ptr<StateBehaviour>()>> behaviours;

  /// Adds a hook: every animator gets a copy of `prototype` (its settings included).
  template <class B>
  AnimState& addBehaviour(const B& prototype) {
    behaviours.push_back([prototype] { return std::unique_ptr<StateBehaviour>(new B(prototype)); });
    return *this;
  }
  AnimState& addBehaviourFactory(std::function<std::unique_ptr<StateBehaviour>()> make) {
    behaviours.push_back(std::move(make));
    return *this;
  }
};

class AnimatorGraph {
 public:
  /// Declares a parameter. Re-declaring a name replaces its type and default.
  AnimatorGraph& addBool(std::string name, bool value = false);
  AnimatorGraph& addInt(std::string name, int value = 0);
  AnimatorGraph& addFloat(std::string name, float value = 0.f);
  AnimatorGraph& addTrigger(std::string name);

  /// Adds a state (or replaces the one of that name). The first state added is the default.
  /// The reference is valid until the next addState.
  AnimState& addState(std::string name, AnimClip clip = {});
  void setDefaultState(std::string name) { defaultState_ = std::move(name); }

  /// The reference is valid until the next addTransition.
  AnimTransition& addTransition(std::string from, std::string to);
  AnimTransition& addAnyTransition(std::string to);

  const std::vector<AnimParamDef>& parameters() const { return params_; }
  const std::vector<AnimState>& states() const { return states_; }
  const std::vector<AnimTransition>& transitions() const { return transitions_; }
  /// Index of a state, or -1.
  int stateIndex(std::string_view name) const;
  /// Index of the default state, or -1 when the graph has no states.
  int defaultStateIndex() const;

 private:
  AnimatorGraph& addParam(std::string name, AnimParamType type, float value);
  std::vector<AnimParamDef> params_;
  std::vector<AnimState> states_;
  std::vector<AnimTransition> transitions_;
  std::string defaultState_;
};

}  // namespace engine
