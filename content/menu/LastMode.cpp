/*
 * Turns a mode's name into a positive integer by hashing and keeps it in the scene's store, so the
 * mode last played is recognised by comparing numbers.
 */
#include "content/menu/LastMode.h"

#include <cstdint>

#include "core/KeyName.h"
#include "engine/Scene.h"

namespace content {

int modeNumber(std::string_view mode) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (char c : mode) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  // Dropping the top bit keeps the int non-negative; a hash of 0 becomes 1, since 0 reads as
  // nothing stored.
  const int n = static_cast<int>(h & 0x7fffffffu);
  return n == 0 ? 1 : n;
}

std::string lastModeKey(engine::Scene& scene) {
  return KeyName::Of(scene.services()).gameName + "lastmodekey";
}

void rememberMode(engine::Scene& scene, std::string_view mode) {
  const int n = modeNumber(mode);
  if (scene.store().getInt(lastModeKey(scene), 0) != n) scene.store().setInt(lastModeKey(scene), n);
}

int lastModeNumber(engine::Scene& scene) { return scene.store().getInt(lastModeKey(scene), 0); }

}  // namespace content
