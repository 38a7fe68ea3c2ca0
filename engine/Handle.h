#pragma once
// Weak handles to scene objects and components.
//
// Every GameObject and Component owns a small shared "life" record that points back at it. The
// record is cleared when the target is removed from its scene, so a Handle reads as none from then
// on instead of dangling. Handles are cheap to copy and single-threaded (no atomics).

#include <memory>

namespace engine {

class Object;

/// The shared record behind handles; `target` is null once the object is gone.
struct Life {
  Object* target = nullptr;
};

/// Base of GameObject and Component: carries the life record handles point at.
class Object {
 public:
  Object() : life_(std::make_shared<Life>(Life{this})) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->target = nullptr; }

  const std::shared_ptr<Life>& life() const { return life_; }

 private:
  friend class Scene;
  void expire() { life_->target = nullptr; }
  std::shared_ptr<Life> life_;
};

/// A weak reference to a GameObject or a Component (or any class derived from them).
/// `get()` returns null once the target has been removed from the scene.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : life_(target ? static_cast<const Object*>(target)->life() : nullptr) {}
  template <class U>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

  T* get() const { return life_ && life_->target ? static_cast<T*>(life_->target) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { life_.reset(); }

 private:
  std::shared_ptr<Life> life_;
};

}  // namespace engine
