#pragma once
// Base of every behaviour in the game.
//
// Lifecycle, in the order the scene runs it (see Scene::tick):
//   awake()        when the component is created: inside addComponent, or, for objects built by a
//                  template or a scene builder, once the whole tree is built and its settings are set.
//                  Deferred while the object is inactive, until it first becomes active.
//   onEnable()     after awake, and whenever the component or its object becomes active again.
//   start()        once, before the object's first physics step or frame, whichever comes first.
//   fixedUpdate()  every physics step (0.02 s of game time), before the physics world steps;
//                  then contacts and triggers of that step are reported.
//   update()       every frame; then timed sequences, then animation.
//   lateUpdate()   every frame after all update() and animation work.
//   onDisable()    when the component or its object becomes inactive, and before onDestroy.
//   onDestroy()    when the object (or this component) is removed from the scene.
// Inactive objects and disabled components get no hooks (contact and trigger callbacks included).
//
// A component that does not override update(), fixedUpdate() or lateUpdate() costs nothing per
// frame: the base versions drop the component from that hook's list the first time they run. An
// override must therefore never call the base version of these three.
//
// Components refer to other objects through Handle<T>; a raw pointer never outlives the callback
// that obtained it.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Handle.h"
#include "engine/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  /// Enabled, on an object active in the hierarchy, and not removed.
  bool isActiveAndEnabled() const;

  // Lifecycle hooks (see the header comment for the order).
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate();
  virtual void update();
  virtual void lateUpdate();
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Physics callbacks: the other side of a contact, or the other collider of a trigger volume.
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  /// The pointer was pressed and released over this object's collider.
  virtual void onMouseClick() {}
  /// Root motion of this object's animator for the frame (`deltaPosition` in world units). A
  /// component that overrides this takes the motion over; when none does, the animator moves the
  /// transform itself (if its root motion is on). The base version only tells the animator so.
  virtual void onAnimatorMove() { declinedAnimatorMove_ = true; }

  // Timed sequences that belong to this component: they stop when it is destroyed or its object
  // becomes inactive, and their waits count game time (nothing advances while paused).
  /// Starts a sequence; calls before its first wait run at once.
  SequenceId startSequence(Sequence seq);
  /// Runs `action` after `seconds` of game time.
  SequenceId after(float seconds, std::function<void()> action);
  void stopSequence(SequenceId id);
  void stopAllSequences();

 private:
  friend class GameObject;
  friend class Scene;
  friend class Animator;
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
  bool removed_ = false;        // marked for removal at the end of the frame
  uint8_t hookMask_ = 0;        // hooks found not overridden (see Scene::Hook)
  bool objectActive_ = true;    // copy of the object's activeInHierarchy, read by the hook loops
  bool declinedAnimatorMove_ = false;  // set by the base onAnimatorMove (see Animator)
};

}  // namespace engine
