/*
 * Adds components to an object and keeps its active state in step with the objects above it. Both
 * jobs leave awake and activation to the scene. A change of the object's own flag or of its parent
 * ends in refreshActive, which carries on down through the children.
 */
#include "engine/GameObject.h"

#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), transform_(*this), name_(std::move(name)) {
  live_.fetch_add(1, std::memory_order_relaxed);
}

GameObject::~GameObject() { live_.fetch_sub(1, std::memory_order_relaxed); }

void GameObject::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  c->objectActive_ = activeInHierarchy_;
  Component& ref = *c;
  components_.push_back(std::move(c));
  ++scene_.componentsAttached_;
  // A component added to an object being destroyed is stored but marked removed: lookups skip it
  // and no awake runs here, yet the pointer addComponent returns stays usable.
  if (destroying_) {
    ref.removed_ = true;
    return;
  }
  if (scene_.buildDepth_ > 0) {
    scene_.pendingAwake_.push_back(&ref);
  } else if (activeInHierarchy_) {
    scene_.awakeComponent(ref);
    scene_.activate(ref);
  }
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive();
}

void GameObject::onParentChanged() { refreshActive(); }

void GameObject::refreshActive() {
  const Transform* p = transform_.parent();
  const bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    for (const auto& c : components_) c->objectActive_ = now;
    if (scene_.buildDepth_ == 0 && !destroyedNow_) {
      // Loops by index and reads the size anew each round, since an awake that adds a component
      // may reallocate the vector.
      for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.removed_) continue;
        if (now) {
          if (!c.awoken_) scene_.awakeComponent(c);
          scene_.activate(c);
        } else {
          scene_.deactivate(c);
        }
      }
    }
  }
  for (Transform* c : transform_.children()) c->gameObject().refreshActive();
}

GameObject* GameObject::findChild(std::string_view name) const {
  Transform* t = transform_.find(name);
  return t ? &t->gameObject() : nullptr;
}

}  // namespace engine
