#include "engine/ComponentCast.h"

namespace engine::detail {

void CastCache::remember(const std::type_info* type, std::ptrdiff_t offset) {
  // Kept at most half full, so a probe always ends at an empty slot.
  if ((used_ + 1) * 2 > slots_.size()) {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 32 : old.size() * 2, Slot{});
    used_ = 0;
    for (const Slot& s : old)
      if (s.type) remember(s.type, s.offset);
  }
  size_t i = slot(type);
  while (slots_[i].type && slots_[i].type != type) i = (i + 1) & (slots_.size() - 1);
  if (!slots_[i].type) ++used_;
  slots_[i] = Slot{type, offset};
}

}  // namespace engine::detail
