#pragma once
// componentCast<T>(c): dynamic_cast<T*>(c) for components, fast. The lookups by type (an object's
// components, the scene's, those of a subtree) run many times a frame over hundreds of components,
// and a dynamic_cast that misses compares type names all the way up the hierarchy. The answer only
// depends on the component's concrete type, so each thread remembers it per (concrete type, T): the
// offset from the component to its T part, or that it has none.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"

namespace engine {

namespace detail {

/// Concrete type -> offset of the wanted base (or kNone), open addressing on the type's address.
class CastCache {
 public:
  static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
  /// The remembered offset for this concrete type, or false when it was never asked.
  bool find(const std::type_info* type, std::ptrdiff_t& offset) const {
    if (slots_.empty()) return false;
    for (size_t i = slot(type);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i].type == type) {
        offset = slots_[i].offset;
        return true;
      }
      if (!slots_[i].type) return false;
    }
  }
  void remember(const std::type_info* type, std::ptrdiff_t offset);

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
  };
  size_t slot(const std::type_info* type) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull >> 32) &
           (slots_.size() - 1);
  }
  std::vector<Slot> slots_;
  size_t used_ = 0;
};

}  // namespace detail

template <class T>
T* componentCast(Component* c) {
  using Plain = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<Plain, Component>) {
    return c;
  } else {
    if (!c) return nullptr;
    thread_local detail::CastCache cache;
    const std::type_info* type = &typeid(*c);
    std::ptrdiff_t offset = 0;
    if (!cache.find(type, offset)) {
      Plain* t = dynamic_cast<Plain*>(c);
      offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : detail::CastCache::kNone;
      cache.remember(type, offset);
    }
    if (offset == detail::CastCache::kNone) return nullptr;
    return reinterpret_cast<Plain*>(reinterpret_cast<char*>(c) + offset);
  }
}

template <class T>
const T* componentCast(const Component* c) {
  return componentCast<const T>(const_cast<Component*>(c));
}

}  // namespace engine
