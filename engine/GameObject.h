#pragma once
// An object of the scene: a name, a tag, a layer, an active flag, a transform in the object tree
// and an ordered list of components. The scene owns every object; others hold Handle<GameObject>.

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentCast.h"
#include "engine/Handle.h"
#include "engine/Transform.h"

namespace engine {

class Scene;
struct Template;

class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  /// Objects alive in the whole process, every scene's together (soak checks across scene changes).
  static int liveCount() { return live_.load(std::memory_order_relaxed); }

  Scene& scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  /// Physics layer, 0..31 (named in the scene's layer table).
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer & 31; }

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and all its parents.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  /// True from destroy() until the object is removed at the end of the frame.
  bool isDestroying() const { return destroying_; }
  /// The template this object was built from, if any (copies of it rebuild from the same template).
  const Template* sourceTemplate() const { return template_; }

  /// Adds a component; `awake` runs at once unless the object is being built or is inactive.
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    attach(std::move(owned));
    return raw;
  }

  /// First component of type T (or derived from it) on this object, including disabled ones.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (!c->removed_)
        if (auto* t = componentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->removed_)
        if (auto* t = componentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  /// First T on this object or a descendant (depth first, self first); active objects only unless asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (auto* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
  }
  /// First T on this object or an ancestor.
  template <class T>
  T* getComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }

  /// Direct child by name, or null.
  GameObject* findChild(std::string_view name) const;
  /// All components, in the order they were added.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  static inline std::atomic<int> live_{0};
  friend class Scene;
  friend class Transform;
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (!c->removed_)
        if (auto* t = componentCast<T>(c.get())) out.push_back(t);
    for (Transform* c : transform_.children()) c->gameObject().collectInChildren(out, includeInactive);
  }
  void attach(std::unique_ptr<Component> c);
  void onParentChanged();
  void refreshActive();

  Scene& scene_;
  Transform transform_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool destroyedNow_ = false;  // gone from lookups, memory freed at the end of the frame
  const Template* template_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
