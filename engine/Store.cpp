/*
 * Integers in an ordered map with transparent comparison, so lookups need no temporary string.
 */
#include "engine/Store.h"

namespace engine {

int MemoryStore::getInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void MemoryStore::setInt(std::string_view key, int value) {
  values_[std::string(key)] = value;
  // The map is updated first, so a hook reading the key sees the new value.
  if (onWrite) onWrite(std::string(key), value);
}

bool MemoryStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

}  // namespace engine
