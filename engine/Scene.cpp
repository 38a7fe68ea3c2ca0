/*
 * Builds objects, wakes and starts their components, drives each frame and frees what was
 * destroyed. awakeComponent enters a component in the hook lists and in pendingStart_, and runHook
 * passes it over until runStarts has started it. Removal has two stages: markRemoved fires the
 * callbacks and sets flags, then removeDestroyed, last in tick, purges the lists of raw pointers
 * before it frees memory. Callbacks may create, destroy or stop things while a list is being
 * walked, so entries are flagged first and erased later, and loops that call out go by index
 * rather than by iterator.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {
// Slack in seconds for comparing accumulated times, so that a sum that rounding leaves just short
// of its mark still counts as reached.
constexpr double kTimeEpsilon = 1e-7;
constexpr size_t kPrefetchAhead = 8;
}

Scene::Scene(Services& services, uint64_t seed) : services_(services), random_(seed), seed_(seed), layerNames_(32) {
  layerNames_[0] = "Default";
  layerNames_[1] = "TransparentFX";
  layerNames_[2] = "IgnoreRaycast";
  layerNames_[4] = "Water";
  layerNames_[5] = "UI";
}

Scene::~Scene() {
  tearingDown_ = true;
  // Roots go first, and markRemoved descends from each, so a parent's callbacks run before its
  // children's. The size is re-read because an onDestroy may create objects.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (!o->transform().parent()) markRemoved(*o);
  }
  // Catches what the first pass left, such as a child object created by a late onDestroy; objects
  // already removed return at once.
  for (size_t i = 0; i < objects_.size(); ++i) markRemoved(*objects_[i]);
  sequences_.clear();
  objects_.clear();
  // Objects are freed before the systems, so systems still exist while component destructors run.
  // The systems then go in reverse order of creation.
  graveyard_.clear();
  while (!systems_.empty()) systems_.pop_back();
}

// --- Objects ---------------------------------------------------------------------------------

GameObject* Scene::createObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* obj = objects_.back().get();
  if (parent) obj->transform().setParent(&parent->transform(), false);
  return obj;
}

GameObject* Scene::instantiate(const Template& t, Vec3 position, Quat rotation, Transform* parent) {
  beginBuild();
  GameObject* root = createObject(t.name, parent ? &parent->gameObject() : nullptr);
  // Only a template held by this scene is remembered, because its address lasts as long as the
  // scene. An object built from a caller's own template gets no template_ here, so the copying
  // overload refuses it.
  for (const Template& own : templates_)
    if (&own == &t) root->template_ = &t;
  if (t.build) t.build(*root);
  // Set after the builder, so it replaces any root pose the builder chose, and before endBuild, so
  // awake() already sees the final pose.
  root->transform().setPositionAndRotation(position, rotation);
  endBuild();
  return root;
}

GameObject* Scene::instantiate(const Template& t, Transform* parent) {
  beginBuild();
  GameObject* root = createObject(t.name, parent ? &parent->gameObject() : nullptr);
  for (const Template& own : templates_)
    if (&own == &t) root->template_ = &t;
  if (t.build) t.build(*root);
  endBuild();
  return root;
}

GameObject* Scene::instantiate(const GameObject& source, Vec3 position, Quat rotation, Transform* parent) {
  if (!source.template_) {
    log::error("instantiate: '" + source.name() + "' was not built from a template and cannot be copied");
    return nullptr;
  }
  return instantiate(*source.template_, position, rotation, parent);
}

const Template* Scene::addTemplate(Template t) {
  // A deque does not move its elements on push_back, which keeps the pointers handed out earlier
  // valid; a vector would break them.
  templates_.push_back(std::move(t));
  return &templates_.back();
}

const Template* Scene::findTemplate(std::string_view name) const {
  for (const Template& t : templates_)
    if (t.name == name) return &t;
  return nullptr;
}

void Scene::endBuild() {
  // Only the outermost close goes on; a close without an open scope is ignored.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  std::vector<Component*> pending;
  // Taken out first, because an awake() may open and close a build scope of its own, which refills
  // pendingAwake_ and re-enters this method.
  pending.swap(pendingAwake_);
  for (Component* c : pending) {
    if (c->removed_ || c->awoken_ || !c->object_->activeInHierarchy()) continue;
    // Each component is woken and enabled before the next one wakes, so an awake() can't count on
    // later components being awake.
    awakeComponent(*c);
    activate(*c);
  }
}

void Scene::destroy(GameObject* obj) {
  if (!obj || obj->destroyedNow_) return;
  obj->destroying_ = true;
  // Queued as a handle, so an object removed by other means before the end of the frame does no
  // harm here, nor does queuing it twice.
  destroyQueue_.emplace_back(obj);
}

void Scene::destroy(GameObject* obj, float seconds) {
  if (!obj) return;
  // Written as a negation so that NaN, like zero and negative delays, means the end of this frame.
  if (!(seconds > 0.f)) return destroy(obj);
  delayedDestroy_.emplace_back(clock_.time_ + seconds, Handle<GameObject>(obj));
}

void Scene::destroyNow(GameObject* obj) {
  if (!obj) return;
  // Callbacks run and handles expire now, but the memory stays until removeDestroyed, so code
  // still running on the object keeps a valid pointer.
  markRemoved(*obj);
}

void Scene::destroy(Component* c) {
  if (!c || c->removed_) return;
  // A raw pointer is enough: removeDestroyed drains this queue before it frees components, and
  // skips a second entry by its removed_ flag.
  componentDestroyQueue_.push_back(c);
}

// --- Lookups ---------------------------------------------------------------------------------

GameObject* Scene::find(std::string_view name) const {
  for (const auto& o : objects_)
    if (!o->destroyedNow_ && o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (!o->destroyedNow_ && o->activeInHierarchy() && o->tag() == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->destroyedNow_ && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  return out;
}

int Scene::layerFromName(std::string_view name) const {
  for (size_t i = 0; i < layerNames_.size(); ++i)
    if (layerNames_[i] == name) return static_cast<int>(i);
  return -1;
}

bool Scene::runAction(std::string_view name) {
  auto it = actions_.find(name);
  if (it == actions_.end()) return false;
  auto action = it->second;  // the action may replace itself
  // An empty function still counts as found: nothing is called and the result is true.
  if (action) action();
  return true;
}

// --- Lifecycle -------------------------------------------------------------------------------

void Scene::awakeComponent(Component& c) {
  c.awoken_ = true;
  // Joins the three hook lists whichever hooks it overrides; a base hook that runs reports through
  // dropHook, and the component then leaves that list.
  for (auto& list : hooks_) list.push_back(&c);
  pendingStart_.push_back(&c);
  c.awake();
}

void Scene::activate(Component& c) {
  // Does not check that the object is active; the caller must. enabledCalled_ pairs the callbacks,
  // so onDisable runs only after an onEnable.
  if (!c.awoken_ || c.removed_ || !c.enabled_ || c.enabledCalled_) return;
  c.enabledCalled_ = true;
  // Tells runStarts that components it passed over earlier may now be able to start.
  ++activations_;
  c.onEnable();
}

void Scene::deactivate(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.onDisable();
}

void Scene::runStarts() {
  // A component looked at here that could not start (disabled, or on an inactive object) can only
  // become startable through an activation: until one happens, only the newly woken are looked at.
  size_t i = activations_ == activationsSeen_ ? std::min(startsLooked_, pendingStart_.size()) : 0;
  // Recorded before the loop, so an activation caused by a start() below makes the next pass look
  // at the whole list again.
  activationsSeen_ = activations_;
  bool any = false;
  // The size is re-read, so a component woken by another's start() can start in this same pass.
  for (; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c) continue;
    if (c->removed_ || c->started_) {
      // Cleared rather than erased, to keep the indices steady while start() may append.
      pendingStart_[i] = nullptr;
      any = true;
      continue;
    }
    if (!c->isActiveAndEnabled()) continue;
    c->started_ = true;
    pendingStart_[i] = nullptr;
    any = true;
    c->start();
  }
  if (any) pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr), pendingStart_.end());
  // What remains could not start. With 5 pending and 3 started, 2 remain, and the next pass begins
  // at index 2 unless something was activated.
  startsLooked_ = pendingStart_.size();
}

void Scene::runHook(std::vector<Component*>& list, Hook h) {
  // One loop per hook so the call in it is a plain virtual call. The list is re-read each step: a
  // hook may add components (which wait for the next pass) and so move the list's storage.
  auto walk = [&list, h](auto call) {
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = list[i];
      // Components live apart in memory: fetch a few ahead while this one runs.
      if (i + kPrefetchAhead < n) {
        const char* ahead = reinterpret_cast<const char*>(list[i + kPrefetchAhead]);
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 63);  // a small component straddles two cache lines
      }
      // Components that are removed, disabled, inactive or not started stay in the list and are
      // skipped here, as are those that dropped this hook but are not yet compacted away.
      if (c->started_ & c->enabled_ & c->objectActive_ & !c->removed_ & !(c->hookMask_ & h)) call(c);
    }
  };
  switch (h) {
    case kFixed: walk([](Component* c) { c->fixedUpdate(); }); break;
    case kUpdate: walk([](Component* c) { c->update(); }); break;
    case kLate: walk([](Component* c) { c->lateUpdate(); }); break;
  }
  // Done after the walk, since erasing during it would shift entries under the index.
  if (hooksDirty_) compactHooks();
}

void Scene::compactHooks() {
  // Must match the order of hooks_: fixed, update, late.
  const Hook which[3] = {kFixed, kUpdate, kLate};
  for (int i = 0; i < 3; ++i) {
    auto& list = hooks_[i];
    list.erase(std::remove_if(list.begin(), list.end(),
                              [h = which[i]](Component* c) { return c->removed_ || (c->hookMask_ & h); }),
               list.end());
  }
  hooksDirty_ = false;
}

void Scene::markRemoved(GameObject& obj) {
  if (obj.destroyedNow_) return;
  obj.destroying_ = true;
  // Set before the callbacks, so one that destroys this object again returns at once instead of
  // recursing.
  obj.destroyedNow_ = true;
  anyRemoved_ = true;
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    if (c.removed_) continue;
    deactivate(c);
    // Its sequences end by themselves: their owner handle reads none from here on (stopping them
    // one owner at a time would cost sequences x components when many objects go at once).
    if (c.awoken_) c.onDestroy();
    // Set after onDisable and onDestroy, so the component's own handles still resolve while those
    // run.
    c.removed_ = true;
    c.expire();
  }
  obj.expire();
  // A copy, because the children's callbacks may change the parent's child list.
  const std::vector<Transform*> children = obj.transform().children();
  for (Transform* child : children) markRemoved(child->gameObject());
}

void Scene::removeDestroyed() {
  // Repeats because onDisable and onDestroy may queue more removals, which are then handled in
  // this same frame.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& h : queue)
      if (GameObject* o = h.get()) markRemoved(*o);
    auto cqueue = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : cqueue) {
      if (c->removed_) continue;
      deactivate(*c);
      if (c->awoken_) c->onDestroy();
      c->removed_ = true;
      c->expire();
      anyRemoved_ = true;
    }
  }
  if (!anyRemoved_) return;
  anyRemoved_ = false;
  // The hook and pending lists hold raw pointers, so removed components must leave them before
  // anything is freed below.
  compactHooks();
  auto gone = [](Component* c) { return c->removed_; };
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                     [&](Component* c) { return c && gone(c); }),
                      pendingStart_.end());
  startsLooked_ = 0;  // the list moved: look at all of it again
  pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), gone), pendingAwake_.end());

  // Free removed components of living objects, then the removed objects themselves.
  auto firstDead = std::stable_partition(objects_.begin(), objects_.end(),
                                         [](const std::unique_ptr<GameObject>& o) { return !o->destroyedNow_; });
  for (auto it = objects_.begin(); it != firstDead; ++it) {
    auto& comps = (*it)->components_;
    comps.erase(std::remove_if(comps.begin(), comps.end(), [](const std::unique_ptr<Component>& c) { return c->removed_; }),
                comps.end());
  }
  for (auto it = firstDead; it != objects_.end(); ++it) {
    Transform& t = (*it)->transform();
    // A living parent would otherwise keep a pointer to a freed child; a parent that is going too
    // needs no update.
    if (t.parent() && !t.parent()->gameObject().destroyedNow_) t.detachFromParent();
    // Destructors run only at the final clear, when objects_ already holds just the living
    // objects.
    graveyard_.push_back(std::move(*it));
  }
  objects_.erase(firstDead, objects_.end());
  graveyard_.clear();
}

// --- Sequences -------------------------------------------------------------------------------

SequenceId Scene::startSequence(Component& owner, Sequence seq) {
  auto rs = std::make_unique<RunningSequence>();
  rs->id = nextSequenceId_++;
  rs->owner = &owner;
  rs->seq = std::move(seq);
  rs->startFrame = clock_.frameCount_;
  const SequenceId id = rs->id;
  RunningSequence* raw = rs.get();
  sequences_.push_back(std::move(rs));
  // The steps before the first wait run inside this call. `raw` stays valid even if they start
  // other sequences, since those move only the vector's pointers.
  if (run(*raw)) raw->done = true;
  return id;
}

void Scene::stopSequence(SequenceId id) {
  // Only flagged: run checks the flag before each step and runSequences erases the entry, so a
  // sequence may stop itself.
  for (auto& rs : sequences_)
    if (rs->id == id) rs->done = true;
}

void Scene::stopSequencesOf(const Component& owner) {
  for (auto& rs : sequences_)
    if (rs->owner.get() == &owner) rs->done = true;
}

bool Scene::run(RunningSequence& rs) {
  const auto& steps = rs.seq.steps();
  while (rs.next < steps.size()) {
    if (rs.done) return true;
    Component* owner = rs.owner.get();
    // Checked before each step, as the previous one may have changed it. An inactive owner object
    // ends the sequence rather than pausing it; a merely disabled component does not.
    if (!owner || owner->removed_ || !owner->object_->activeInHierarchy_) return true;
    const auto& step = steps[rs.next];
    using K = Sequence::Step::Kind;
    if (!rs.waiting) {
      switch (step.kind) {
        case K::Call:
          ++rs.next;
          if (step.action) step.action();
          continue;
        // Counted from the current time, not from the previous wait's mark, so overshoot in
        // chained waits adds up.
        case K::Wait: rs.waitUntil = clock_.time_ + step.seconds; break;
        case K::WaitUnscaled: rs.waitUntil = clock_.unscaledTime_ + step.seconds; break;
        case K::Frames: rs.framesLeft = step.frames; break;
        case K::Until: break;
      }
      rs.waiting = true;
      rs.waitFrame = clock_.frameCount_;
      return false;  // a wait never ends in the frame it began
    }
    bool over = false;
    switch (step.kind) {
      case K::Wait: over = clock_.time_ + kTimeEpsilon >= rs.waitUntil; break;
      case K::WaitUnscaled: over = clock_.unscaledTime_ + kTimeEpsilon >= rs.waitUntil; break;
      // A wait of 3 begun in frame 10 counts down in frames 11, 12 and 13 and ends in 13; 0 and 1
      // both end in frame 11.
      case K::Frames: over = --rs.framesLeft <= 0; break;
      case K::Until: over = !step.condition || step.condition(); break;
      case K::Call: over = true; break;
    }
    if (!over) return false;
    rs.waiting = false;
    ++rs.next;
  }
  return true;
}

void Scene::runSequences() {
  // Sequences started by a step are appended and reached in this pass; the waitFrame test below
  // keeps their fresh waits from being counted at once.
  for (size_t i = 0; i < sequences_.size(); ++i) {
    RunningSequence& rs = *sequences_[i];
    if (rs.done) continue;
    if (rs.waiting && rs.waitFrame == clock_.frameCount_) continue;
    if (run(rs)) rs.done = true;
  }
  sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                  [](const std::unique_ptr<RunningSequence>& rs) { return rs->done; }),
                   sequences_.end());
}

// --- Frame -----------------------------------------------------------------------------------

void Scene::tick(float frameSeconds) {
  // Negative, NaN or infinite input becomes a frame of zero length, which still runs the hooks.
  if (!(frameSeconds >= 0.f) || std::isinf(frameSeconds)) frameSeconds = 0.f;
  ++clock_.frameCount_;
  clock_.unscaledDelta_ = frameSeconds;
  clock_.unscaledTime_ += frameSeconds;
  // The cap slows game time after a long stall, which limits the physics steps to catch up;
  // unscaled time keeps the full length.
  const float scaled = std::min(frameSeconds, Clock::kMaximumDeltaTime) * clock_.timeScale_;
  clock_.deltaTime_ = scaled;
  clock_.time_ += scaled;

  input_.applyFrame();
  // Indexed, because a system may create another on first use and so grow the list.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterInput();
  runStarts();

  int steps = 0;
  // Leftover time carries over: with both clocks equal, a 0.05 s frame runs two 0.02 s steps and
  // leaves 0.01 s for later frames.
  while (clock_.fixedTime_ + Clock::kFixedDeltaTime <= clock_.time_ + kTimeEpsilon) {
    clock_.fixedTime_ += Clock::kFixedDeltaTime;
    clock_.inStep_ = true;
    input_.beginPhysicsStep();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->beforePhysicsStep(Clock::kFixedDeltaTime);
    runHook(hooks_[0], kFixed);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->physicsStep(Clock::kFixedDeltaTime);
    clock_.inStep_ = false;
    ++steps;
    // Components woken during a step start here, in time for the next step's fixedUpdate and this
    // frame's update.
    runStarts();
  }
  // Called even with zero steps, the case in which presses must be kept for a later step.
  input_.endPhysicsSteps(steps);

  runHook(hooks_[1], kUpdate);
  runSequences();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->animate(scaled);
  runHook(hooks_[2], kLate);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterLateUpdate(scaled);

  if (!delayedDestroy_.empty()) {
    auto due = std::stable_partition(delayedDestroy_.begin(), delayedDestroy_.end(),
                                     [&](const auto& d) { return d.first > clock_.time_ + kTimeEpsilon; });
    // destroy only queues, and ignores the null of an object already gone; removeDestroyed below
    // then removes the due ones in this same frame.
    for (auto it = due; it != delayedDestroy_.end(); ++it) destroy(it->second.get());
    delayedDestroy_.erase(due, delayedDestroy_.end());
  }
  removeDestroyed();
}

}  // namespace engine
