#pragma once
// The animation controller of a character: runs an AnimatorGraph with its own parameter values,
// current state, hook instances and root motion.
//
// Each frame, after the update hooks and timed sequences (AnimationSystem::animate), an enabled
// animator on an active object:
//   1. switches to a state asked for by play() since the last frame (exit hooks of the old state,
//      enter hooks of the new one), or enters the default state on its first frame;
//   2. advances the state's time by frame time x speed, fires the clip's events passed over;
//   3. takes the first transition whose conditions hold (any-state transitions first, then the
//      state's own, in the order added): exit hooks, then the new state's enter hooks; otherwise
//      runs the state's update hooks (not on the frame it was entered);
//   4. computes the root motion of the time played and calls onAnimatorMove() on every enabled
//      component of the object; when none overrides it and applyRootMotion is on, the transform
//      is moved and turned by it;
//   5. calls the clip's pose function.
// Transitions are immediate (no cross-fade). play() and parameter writes from inside hooks take
// effect on the next frame's steps. While the clock is paused the steps still run with zero time.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/animation/AnimatorGraph.h"

namespace engine {

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorGraph> graph) : graph_(std::move(graph)) {}
  ~Animator() override;

  /// Sets the graph: parameters take the graph's defaults (values of same-named, same-typed
  /// parameters are kept), hooks are made afresh and the default state is entered next frame.
  /// From inside a hook the change waits for the end of the animator's frame.
  void setGraph(std::shared_ptr<const AnimatorGraph> graph);
  const AnimatorGraph* graph() const { return graph_.get(); }

  // --- Parameters ---
  // Writing a name the graph does not declare creates it with the writer's type; writing a
  // declared name of another type does nothing. Reading an unknown name gives false / 0.
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setInt(std::string_view name, int value) { setInteger(name, value); }
  int getInt(std::string_view name) const { return getInteger(name); }
  void setFloat(std::string_view name, float value);
  /// Moves the float toward `value`, smoothly, reaching it in about `dampTime` seconds when set
  /// every frame with that frame's `deltaTime`.
  void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float getFloat(std::string_view name) const;
  /// Sets a trigger: it holds until a transition that tests it is taken, or resetTrigger.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool hasParameter(std::string_view name) const { return find(name) != nullptr; }

  // --- States ---
  /// Switches to the state at the next animation step, starting at `normalizedTime`. An unknown
  /// name is ignored (and reported to the error log, once per name).
  void play(std::string_view state, float normalizedTime = 0.f);
  bool isInState(std::string_view state) const { return current_ >= 0 && info_.name == state; }
  /// The current state (name empty before the first step or without a graph).
  const AnimStateInfo& currentStateInfo() const { return info_; }
  /// The hook instance `index` of a state of this animator, or null.
  StateBehaviour* behaviour(std::string_view state, size_t index = 0) const;
  template <class B>
  B* findBehaviour(std::string_view state) const {
    if (!graph_) return nullptr;
    int s = graph_->stateIndex(state);
    if (s < 0) return nullptr;
    for (const auto& b : hooks_[static_cast<size_t>(s)])
      if (auto* t = dynamic_cast<B*>(b.get())) return t;
    return nullptr;
  }

  /// Playback rate of the whole animator (1 normal, 0 frozen; negative counts as 0).
  float speed() const { return speed_; }
  void setSpeed(float s) { speed_ = s; }

  // --- Root motion ---
  bool applyRootMotion() const { return applyRootMotion_; }
  void setApplyRootMotion(bool on) { applyRootMotion_ = on; }
  /// The clip's motion over the last animation step, in world units and axes. It is reported
  /// to onAnimatorMove whether or not applyRootMotion is on.
  Vec3 deltaPosition() const { return deltaPosition_; }
  /// The clip's turn over the last step, in world axes (new rotation = deltaRotation * old).
  Quat deltaRotation() const { return deltaRotation_; }
  /// deltaPosition / the step's time (zero while paused).
  Vec3 velocity() const { return velocity_; }

  // --- Rig ---
  /// The rig the figure shows; content swaps the visible figure when it changes.
  const std::string& avatar() const { return avatar_; }
  void setAvatar(std::string avatar);
  /// Called after the rig changes.
  std::function<void(Animator&)> onAvatarChanged;
  /// Called for every clip event passed (after the event's own action).
  std::function<void(Animator&, const AnimEvent&)> onEvent;

  /// One animation step (the animation system calls this each frame).
  void advance(float dt);

  void awake() override;

 private:
  struct Param {
    std::string name;
    AnimParamType type = AnimParamType::Bool;
    float value = 0.f;
    float dampVelocity = 0.f;
  };
  Param* find(std::string_view name);
  const Param* find(std::string_view name) const;
  Param* writable(std::string_view name, AnimParamType type);
  void applyGraph();
  void enter(int state, float normalizedTime);
  void exit();
  void runHooks(int state, int which);
  bool conditionsHold(const AnimTransition& t) const;
  bool exitTimeReached(const AnimTransition& t, float prev, float now) const;
  int pickTransition(float prev, float now);
  void fireEvents(float prev, float now, bool first);
  void deliverRootMotion(int state, float played, float dt);
  void refreshInfo();

  std::shared_ptr<const AnimatorGraph> graph_;
  std::shared_ptr<const AnimatorGraph> pendingGraph_;
  bool graphPending_ = false;
  bool graphApplied_ = false;
  std::vector<Param> params_;
  std::vector<std::vector<std::unique_ptr<StateBehaviour>>> hooks_;
  int current_ = -1;
  float time_ = 0.f;  // normalized time of the current state
  bool firstAdvance_ = false;
  int pendingPlay_ = -1;
  float pendingPlayTime_ = 0.f;
  bool inStep_ = false;
  AnimStateInfo info_;
  float speed_ = 1.f;
  bool applyRootMotion_ = true;
  Vec3 deltaPosition_{0.f};
  Quat deltaRotation_{1.f, 0.f, 0.f, 0.f};
  Vec3 velocity_{0.f};
  std::string avatar_;
  std::vector<std::string> missing_;  // unknown state names already reported
};

}  // namespace engine
