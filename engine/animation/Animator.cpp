/*
 * Plays a graph of animation states on an object, one state at a time. Setters and play only
 * record values and requests; advance acts on them once per step. It enters a requested or default
 * state, moves time on, fires the events passed, takes at most one transition or runs the update
 * hooks, then delivers root motion and the pose. Because hooks, events and poses may call back
 * into the animator, a graph set during a step waits in pendingGraph_ until the step ends. hooks_
 * runs parallel to the graph's states, and applyGraph keeps the two in line.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/animation/AnimationSystem.h"

namespace engine {

namespace {

enum HookKind { kEnter = 0, kUpdate = 1, kExit = 2 };

/// Critically damped approach of `current` to `target` (about `smoothTime` seconds to settle).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Written as a negation so that a NaN dt is caught too; the value and its velocity stay as they
  // were.
  if (!(dt > 0.f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // With current 0 and target 1, a result of 1.02 is cut back to 1 and the velocity is cleared, so
  // the next call starts at rest.
  if ((target - current > 0.f) == (out > target)) {  // overshot: settle on the target
    out = target;
    velocity = 0.f;
  }
  return out;
}

/// Whether playback from `prev` to `now` passes `mark` (every cycle for looping clips).
bool passes(float prev, float now, float mark, bool loop, bool first) {
  if (loop) {
    // Counts whole cycles since the mark: from 0.9 to 1.2 with mark 0.1, the floors are 0 and 1,
    // so it was passed. A mark exactly at now counts and one exactly at prev does not, so
    // adjoining steps do not report it twice.
    if (std::floor(now - mark) > std::floor(prev - mark)) return true;
    // On the first step after entering, a mark exactly at the start has no earlier step to report
    // it, so it counts here.
    return first && prev - mark == std::floor(prev - mark);
  }
  return (prev < mark && mark <= now) || (first && mark == prev);
}

}  // namespace

Animator::~Animator() = default;

void Animator::awake() {
  scene().system<AnimationSystem>().add(this);
  // A graph set before awake has already been applied, and applying it again would rebuild its
  // behaviours.
  if (!graphApplied_) applyGraph();
}

void Animator::setGraph(std::shared_ptr<const AnimatorGraph> graph) {
  // A step holds references into the current graph's states and clips, so replacing it now would
  // leave them dangling. If several graphs are set in one step, the last one wins.
  if (inStep_) {
    pendingGraph_ = std::move(graph);
    graphPending_ = true;
    return;
  }
  graph_ = std::move(graph);
  applyGraph();
}

void Animator::applyGraph() {
  graphApplied_ = true;
  current_ = -1;
  pendingPlay_ = -1;
  time_ = 0.f;
  hooks_.clear();
  info_ = AnimStateInfo{};
  info_.name.clear();
  if (!graph_) return;
  std::vector<Param> next;
  for (const auto& def : graph_->parameters()) {
    Param p{def.name, def.type, def.defaultValue, 0.f};
    // A parameter keeps its value across a graph change only if name and type both match;
    // otherwise it starts from the new default.
    for (const auto& old : params_)
      if (old.name == def.name && old.type == def.type) p.value = old.value;
    next.push_back(std::move(p));
  }
  // An old parameter whose name the new graph declares with another type is dropped here, not
  // carried over.
  for (auto& old : params_)  // parameters written before the graph came, not declared by it
    if (std::none_of(next.begin(), next.end(), [&](const Param& p) { return p.name == old.name; }))
      next.push_back(std::move(old));
  params_ = std::move(next);
  hooks_.resize(graph_->states().size());
  for (size_t s = 0; s < graph_->states().size(); ++s)
    for (const auto& make : graph_->states()[s].behaviours)
      if (auto b = make ? make() : nullptr) hooks_[s].push_back(std::move(b));
}

// --- Parameters ---

Animator::Param* Animator::find(std::string_view name) {
  for (auto& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

const Animator::Param* Animator::find(std::string_view name) const {
  for (const auto& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

// Finds the parameter to write, creating it when the name is new, so values may be set before a
// graph arrives. Bool and Trigger accept each other's writes while the declared type stays, so a
// Trigger set through setBool is still spent by a transition. Other mismatches give null and the
// write is dropped.
Animator::Param* Animator::writable(std::string_view name, AnimParamType type) {
  if (Param* p = find(name)) {
    const bool boolish = (p->type == AnimParamType::Bool || p->type == AnimParamType::Trigger) &&
                         (type == AnimParamType::Bool || type == AnimParamType::Trigger);
    return p->type == type || boolish ? p : nullptr;
  }
  params_.push_back({std::string(name), type, 0.f, 0.f});
  return &params_.back();
}

void Animator::setBool(std::string_view name, bool value) {
  if (Param* p = writable(name, AnimParamType::Bool)) p->value = value ? 1.f : 0.f;
}
bool Animator::getBool(std::string_view name) const {
  const Param* p = find(name);
  return p && p->value != 0.f;
}
void Animator::setInteger(std::string_view name, int value) {
  if (Param* p = writable(name, AnimParamType::Int)) p->value = static_cast<float>(value);
}
int Animator::getInteger(std::string_view name) const {
  const Param* p = find(name);
  return p ? static_cast<int>(std::lround(p->value)) : 0;
}
void Animator::setFloat(std::string_view name, float value) {
  if (!std::isfinite(value)) return;
  if (Param* p = writable(name, AnimParamType::Float)) {
    p->value = value;
    // A direct write ends any damping under way; otherwise the next damped call would start with
    // the old speed.
    p->dampVelocity = 0.f;
  }
}
void Animator::setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  if (!std::isfinite(value)) return;
  if (Param* p = writable(name, AnimParamType::Float)) {
    if (!(dampTime > 0.f)) {
      p->value = value;
      p->dampVelocity = 0.f;
      return;
    }
    p->value = smoothDamp(p->value, value, p->dampVelocity, dampTime, deltaTime);
  }
}
float Animator::getFloat(std::string_view name) const {
  const Param* p = find(name);
  return p ? p->value : 0.f;
}
void Animator::setTrigger(std::string_view name) {
  if (Param* p = writable(name, AnimParamType::Trigger)) p->value = 1.f;
}
void Animator::resetTrigger(std::string_view name) {
  if (Param* p = writable(name, AnimParamType::Trigger)) p->value = 0.f;
}

// --- States ---

void Animator::play(std::string_view state, float normalizedTime) {
  // Only notes the request: the state changes in the next advance, and a later call before then
  // replaces this one. Applying a graph discards it, since the index belongs to the old graph.
  const int s = graph_ ? graph_->stateIndex(state) : -1;
  if (s < 0) {
    if (std::find(missing_.begin(), missing_.end(), state) == missing_.end()) {  // once per name
      missing_.emplace_back(state);
      log::error("Animator on '" + gameObject().name() + "': no state named '" + std::string(state) + "'");
    }
    return;
  }
  pendingPlay_ = s;
  pendingPlayTime_ = std::isfinite(normalizedTime) ? std::max(0.f, normalizedTime) : 0.f;
}

StateBehaviour* Animator::behaviour(std::string_view state, size_t index) const {
  if (!graph_) return nullptr;
  int s = graph_->stateIndex(state);
  if (s < 0 || index >= hooks_[static_cast<size_t>(s)].size()) return nullptr;
  return hooks_[static_cast<size_t>(s)][index].get();
}

void Animator::setAvatar(std::string avatar) {
  // Setting the same avatar again does not call onAvatarChanged.
  if (avatar == avatar_) return;
  avatar_ = std::move(avatar);
  if (onAvatarChanged) onAvatarChanged(*this);
}

void Animator::refreshInfo() {
  if (current_ < 0) return;
  const AnimState& s = graph_->states()[static_cast<size_t>(current_)];
  info_.name = s.name;
  info_.normalizedTime = time_;
  info_.length = s.clip.length;
  info_.loop = s.clip.loop;
  float rate = speed_ * s.speed;
  if (!s.speedParameter.empty()) rate *= getFloat(s.speedParameter);
  // Playback does not run backwards: speeds 1 and 2 with a parameter of -0.5 multiply to -1, which
  // becomes 0 and holds the state still.
  info_.speed = std::isfinite(rate) ? std::max(0.f, rate) : 0.f;
}

void Animator::runHooks(int state, int which) {
  if (state < 0 || static_cast<size_t>(state) >= hooks_.size()) return;
  auto& list = hooks_[static_cast<size_t>(state)];
  // Indexed access is enough here because a graph set by a hook waits for the end of the step, so
  // this list is not rebuilt under the loop.
  for (size_t i = 0; i < list.size(); ++i) {
    StateBehaviour* b = list[i].get();
    const AnimStateInfo info = info_;  // hooks may change the animator under them
    if (which == kEnter) b->onStateEnter(*this, info);
    else if (which == kUpdate) b->onStateUpdate(*this, info);
    else b->onStateExit(*this, info);
  }
}

void Animator::enter(int state, float normalizedTime) {
  current_ = state;
  time_ = normalizedTime;
  // Tells the next time step to include events that sit exactly at the entry time.
  firstAdvance_ = true;
  refreshInfo();
  runHooks(state, kEnter);
}

void Animator::exit() {
  if (current_ < 0) return;
  // Leaves current_ alone, so exit hooks are given the state being left; the enter that follows
  // changes it.
  refreshInfo();
  runHooks(current_, kExit);
}

bool Animator::conditionsHold(const AnimTransition& t) const {
  for (const auto& c : t.conditions) {
    const Param* p = find(c.parameter);
    // A condition on an unknown parameter blocks the transition, while a transition without
    // conditions holds at once.
    if (!p) return false;
    bool ok = false;
    switch (c.mode) {
      case AnimCondition::Mode::If: ok = p->value != 0.f; break;
      case AnimCondition::Mode::IfNot: ok = p->value == 0.f; break;
      case AnimCondition::Mode::Greater: ok = p->value > c.threshold; break;
      case AnimCondition::Mode::Less: ok = p->value < c.threshold; break;
      case AnimCondition::Mode::Equals: ok = p->value == c.threshold; break;
      case AnimCondition::Mode::NotEqual: ok = p->value != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::exitTimeReached(const AnimTransition& t, float prev, float now) const {
  if (!t.exitTime) return true;
  const float e = *t.exitTime;
  const bool loop = graph_->states()[static_cast<size_t>(current_)].clip.loop;
  // In a looping clip, an exit time below 1 comes round every cycle: 0.75 is met by a step from
  // 1.7 to 1.8. From 1 up it counts total cycles, so 2 holds from the end of the second cycle
  // onwards.
  if (loop && e < 1.f) return passes(prev, now, e, true, false) || (prev <= e && e <= now);
  return now >= e;
}

int Animator::pickTransition(float prev, float now) {
  const auto& all = graph_->transitions();
  const std::string& here = graph_->states()[static_cast<size_t>(current_)].name;
  // Transitions from any state go first, then those of the current state. Within each pass the
  // graph's order decides, so moving a transition in the list changes its priority.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < all.size(); ++i) {
      const AnimTransition& t = all[i];
      const bool any = t.from.empty();
      if (pass == 0 ? !any : (any || t.from != here)) continue;
      const int to = graph_->stateIndex(t.to);
      if (to < 0) continue;
      if (any && to == current_ && !t.canTransitionToSelf) continue;
      if (!exitTimeReached(t, prev, now) || !conditionsHold(t)) continue;
      // Reached only once the transition is certain to be taken, so a trigger stays set while an
      // exit time or another condition is still holding it back.
      for (const auto& c : t.conditions)  // the triggers it used are spent
        if (Param* p = find(c.parameter); p && p->type == AnimParamType::Trigger) p->value = 0.f;
      return static_cast<int>(i);
    }
  }
  return -1;
}

void Animator::fireEvents(float prev, float now, bool first) {
  const AnimClip& clip = graph_->states()[static_cast<size_t>(current_)].clip;
  for (size_t i = 0; i < clip.events.size(); ++i) {
    const AnimEvent& e = clip.events[i];
    if (!passes(prev, now, e.normalizedTime, clip.loop, first)) continue;
    if (e.action) e.action(*this);
    if (onEvent) onEvent(*this, e);
  }
}

void Animator::deliverRootMotion(int state, float played, float dt) {
  deltaPosition_ = Vec3(0.f);
  deltaRotation_ = kIdentity;
  velocity_ = Vec3(0.f);
  const Quat rot = transform().rotation();
  if (state >= 0 && played > 0.f) {
    const AnimClip& clip = graph_->states()[static_cast<size_t>(state)].clip;
    // The clip's velocity is in the object's own axes, so the rotation turns the distance into
    // world space.
    deltaPosition_ = rot * (clip.rootVelocity * played);
    if (clip.rootTurnSpeed != 0.f) {
      const Quat local = angleAxis(clip.rootTurnSpeed * played, kUp);
      // Expresses the local turn in world space. Applied on the left below, it gives rot * local *
      // inverse(rot) * rot = rot * local, the intended turn about the object's own up axis.
      deltaRotation_ = rot * local * glm::inverse(rot);
    }
  }
  if (dt > 0.f) velocity_ = deltaPosition_ / dt;

  bool handled = false;
  GameObject& obj = gameObject();
  for (size_t i = 0; i < obj.components().size(); ++i) {
    Component* c = obj.components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    // Cleared before each call, so an earlier answer does not linger. A component that leaves it
    // false counts as having handled the motion, which stops the default movement below. Each
    // enabled component is still called after one has handled it.
    c->declinedAnimatorMove_ = false;
    c->onAnimatorMove();
    if (!c->declinedAnimatorMove_) handled = true;
  }
  if (!handled && applyRootMotion_ && isActiveAndEnabled()) {
    Transform& t = transform();
    if (deltaPosition_ != Vec3(0.f)) t.setPosition(t.position() + deltaPosition_);
    if (deltaRotation_ != kIdentity) t.setRotation(glm::normalize(deltaRotation_ * t.rotation()));
  }
}

void Animator::advance(float dt) {
  if (!graph_ || graph_->states().empty()) return;
  // A negative, NaN or infinite step counts as 0: time stands still, but requests, transitions and
  // hooks are still processed.
  if (!(dt >= 0.f) || !std::isfinite(dt)) dt = 0.f;
  inStep_ = true;

  bool entered = false;
  if (pendingPlay_ >= 0) {
    const int s = pendingPlay_;
    pendingPlay_ = -1;
    exit();
    enter(s, pendingPlayTime_);
    entered = true;
  } else if (current_ < 0) {
    enter(graph_->defaultStateIndex(), 0.f);
    entered = true;
  }

  // Time.
  refreshInfo();
  const AnimState& state = graph_->states()[static_cast<size_t>(current_)];
  const float prev = time_;
  const float played = dt * info_.speed;  // seconds of clip played
  // Time is measured in clip lengths, so 0.5 seconds of a 2 second clip add 0.25. It keeps growing
  // past 1, which lets events and exit times count cycles.
  time_ = prev + played / state.clip.length;
  const bool first = firstAdvance_;
  firstAdvance_ = false;
  float motionSeconds = played;
  // A clip that does not loop stops moving the object at its end. With length 2 and time going
  // from 0.9 to 1.15, only 0.1 * 2 = 0.2 of the 0.5 seconds played give motion.
  if (!state.clip.loop) motionSeconds = (std::min(time_, 1.f) - std::min(prev, 1.f)) * state.clip.length;
  // Kept because a transition below changes current_, while the root motion still belongs to the
  // state that played.
  const int playing = current_;
  refreshInfo();
  fireEvents(prev, time_, first);

  // Transitions, else this frame's update hooks.
  const int t = pickTransition(prev, time_);
  if (t >= 0) {
    const AnimTransition& tr = graph_->transitions()[static_cast<size_t>(t)];
    const int to = graph_->stateIndex(tr.to);
    exit();
    enter(to, std::max(0.f, tr.offset));
  } else if (!entered) {
    // Skipped in the step that entered a state, whose enter hooks have just run.
    runHooks(current_, kUpdate);
  }

  // Root motion of the state that played this frame, then the pose.
  deliverRootMotion(playing, std::max(0.f, motionSeconds), dt);
  const AnimClip& clip = graph_->states()[static_cast<size_t>(current_)].clip;
  if (clip.pose) {
    // The pose takes a position within the clip: time 2.25 becomes 0.25 when looping, and stays at
    // 1 otherwise.
    const float c = clip.loop ? time_ - std::floor(time_) : std::min(time_, 1.f);
    clip.pose(gameObject(), c);
  }
  refreshInfo();
  inStep_ = false;

  // Nothing in the step uses the old graph any more, so it can be replaced here. Applying the new
  // one resets current_ to -1, and the next step enters its default state unless play names
  // another.
  if (graphPending_) {
    graphPending_ = false;
    graph_ = std::move(pendingGraph_);
    applyGraph();
  }
}

}  // namespace engine
