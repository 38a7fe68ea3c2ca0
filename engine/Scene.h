#pragma once
// The scene: owns every object, runs the frame loop, and holds the clock, input, random generator
// and per-scene systems.
//
// Frame loop, one tick(frameSeconds):
//   1. input: the queued events are applied; systems' afterInput (clicks, widget presses)
//   2. start() of components that have not started
//   3. physics steps of 0.02 s, as many as the scaled frame time allows: systems' beforePhysicsStep
//      (the agent loop), fixedUpdate hooks, then the
//      systems' physicsStep (the physics world steps and reports contacts and triggers)
//   4. update hooks, timed sequences whose wait ended, systems' animate, lateUpdate hooks,
//      systems' afterLateUpdate
//   5. delayed destructions that are due; objects destroyed this frame are removed
// Objects created while a hook list is walked get their first hooks from the next pass on.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/SceneSystem.h"
#include "engine/Services.h"
#include "engine/Template.h"

namespace engine {

class Scene {
 public:
  explicit Scene(Services& services, uint64_t seed = 1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // --- Objects ---
  /// A new empty object, below `parent` if given (local pose at the parent's origin).
  GameObject* createObject(std::string name, GameObject* parent = nullptr);
  /// Builds a template at a world pose, below `parent` if given.
  GameObject* instantiate(const Template& t, Vec3 position, Quat rotation, Transform* parent = nullptr);
  /// Builds a template at its own local pose below `parent`.
  GameObject* instantiate(const Template& t, Transform* parent = nullptr);
  /// Copies a scene object by rebuilding it from the template it was made from (null if none).
  GameObject* instantiate(const GameObject& source, Vec3 position, Quat rotation, Transform* parent = nullptr);

  /// Keeps a template for the life of the scene and returns its stable address.
  const Template* addTemplate(Template t);
  const Template* findTemplate(std::string_view name) const;

  /// Removes the object and its descendants at the end of this frame (they stay usable until then).
  void destroy(GameObject* obj);
  /// Removes the object after `seconds` of game time.
  void destroy(GameObject* obj, float seconds);
  /// Removes the object at once: from here on it is not found and its handles read as none.
  void destroyNow(GameObject* obj);
  /// Removes one component at the end of this frame.
  void destroy(Component* c);

  /// Building: while a scope is open, created hooks wait until the outermost scope closes, so that
  /// builders can set settings first. Scene builders open one around the whole scene.
  void beginBuild() { ++buildDepth_; }
  void endBuild();

  // --- Lookups ---
  /// First active object with this name (any depth), or null.
  GameObject* find(std::string_view name) const;
  /// First active object with this tag, or null.
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  /// Components of type T (or derived) on objects active in the hierarchy, in scene order.
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (o->destroyedNow_ || (!includeInactive && !o->activeInHierarchy())) continue;
      for (const auto& c : o->components())
        if (!c->removed_)
          if (auto* t = componentCast<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (o->destroyedNow_ || (!includeInactive && !o->activeInHierarchy())) continue;
      for (const auto& c : o->components())
        if (!c->removed_)
          if (auto* t = componentCast<T>(c.get())) return t;
    }
    return nullptr;
  }
  /// Every object in creation order (including inactive ones and those destroyed this frame).
  size_t objectCount() const { return objects_.size(); }
  GameObject* object(size_t i) const { return objects_[i].get(); }
  /// Counts every component ever attached in this scene: unchanged means no new component of any
  /// type appeared, so a cached list of components found by type is still complete.
  uint64_t componentsAttached() const { return componentsAttached_; }

  // --- Frame ---
  void tick(float frameSeconds);
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Random& random() { return random_; }
  /// The seed the scene was made with: for generators of its own that must not draw from random()
  /// (scenery), so the game's draws stay as they are.
  uint64_t seed() const { return seed_; }
  Services& services() { return services_; }
  Store& store() { return *services_.store; }
  Analytics& analytics() { return *services_.analytics; }

  /// The scene's system of type S, created on first use.
  template <class S>
  S& system() {
    if (SceneSystem* s = lookupSystem(typeid(S))) return static_cast<S&>(*s);
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    systemIndex_.emplace_back(&typeid(S), owned.get());
    systems_.push_back(std::move(owned));
    return ref;
  }
  template <class S>
  S* findSystem() const {
    return static_cast<S*>(lookupSystem(typeid(S)));
  }

  /// Named actions of the scene (buttons call these: "restart", ...).
  void setAction(std::string name, std::function<void()> action) { actions_[std::move(name)] = std::move(action); }
  /// Runs a named action; false when the scene has none of that name.
  bool runAction(std::string_view name);
  bool hasAction(std::string_view name) const { return actions_.find(name) != actions_.end(); }
  /// True while the scene is being destroyed (systems stop reporting events then).
  bool tearingDown() const { return tearingDown_; }

  /// The game asks the application to quit (the back key went down). The scene runs on; the
  /// application reads the request after the frame: the desktop closes as on a window close (the
  /// store flushed), the headless runner stops after this frame. A phone's back key arrives as
  /// the key "Escape".
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  /// Named physics layers 0..31 ("Default" = 0, "IgnoreRaycast" = 2 unless renamed).
  int layerFromName(std::string_view name) const;
  const std::string& layerName(int layer) const { return layerNames_[static_cast<size_t>(layer & 31)]; }
  void setLayerName(int layer, std::string name) { layerNames_[static_cast<size_t>(layer & 31)] = std::move(name); }

  // --- Used by components and objects ---
  SequenceId startSequence(Component& owner, Sequence seq);
  void stopSequence(SequenceId id);
  void stopSequencesOf(const Component& owner);
  size_t runningSequences() const { return sequences_.size(); }

  enum Hook : uint8_t { kFixed = 1, kUpdate = 2, kLate = 4 };
  /// The base hook ran: the component does not override it and leaves that hook's list.
  void dropHook(Component& c, Hook h) { c.hookMask_ |= h; hooksDirty_ = true; }

 private:
  friend class GameObject;
  friend class Component;
  struct RunningSequence {
    SequenceId id = 0;
    Handle<Component> owner;
    Sequence seq;
    size_t next = 0;
    double waitUntil = 0.0;  // game time (or real time for unscaled waits)
    int framesLeft = 0;
    uint64_t startFrame = 0;
    uint64_t waitFrame = 0;
    bool waiting = false;
    bool done = false;
  };

  /// Runs a sequence's steps until one waits; true when it has ended.
  bool run(RunningSequence& rs);
  void awakeComponent(Component& c);
  void activate(Component& c);
  void deactivate(Component& c);
  void runStarts();
  void runHook(std::vector<Component*>& list, Hook h);
  void runSequences();
  void markRemoved(GameObject& obj);
  void removeDestroyed();
  void compactHooks();

  Services& services_;
  Clock clock_;
  Input input_;
  Random random_;
  uint64_t seed_ = 1;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<Component*> pendingAwake_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> hooks_[3];
  bool hooksDirty_ = false;
  bool anyRemoved_ = false;
  std::vector<Handle<GameObject>> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<std::pair<double, Handle<GameObject>>> delayedDestroy_;
  std::vector<std::unique_ptr<RunningSequence>> sequences_;
  SequenceId nextSequenceId_ = 1;
  int buildDepth_ = 0;
  uint64_t componentsAttached_ = 0;
  std::deque<Template> templates_;
  std::map<std::string, std::function<void()>, std::less<>> actions_;
  std::vector<std::string> layerNames_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  // A handful of systems, asked for many times a frame: found by the address of their type first.
  std::vector<std::pair<const std::type_info*, SceneSystem*>> systemIndex_;
  SceneSystem* lookupSystem(const std::type_info& type) const {
    for (const auto& [t, s] : systemIndex_)
      if (t == &type) return s;
    for (const auto& [t, s] : systemIndex_)
      if (*t == type) return s;
    return nullptr;
  }
  bool tearingDown_ = false;
  bool quitRequested_ = false;
};

}  // namespace engine
