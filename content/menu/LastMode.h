#pragma once
// The mode played last, kept in the stored settings so the menu can mark its card. The store holds
// integers, so a mode is kept as a number derived from its name (stable when modes are added or
// reordered); the key derives from the product name like the game's other keys.

#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace content {

/// The stored number of a mode name (never 0, which stands for none).
int modeNumber(std::string_view mode);
/// The key under which the last mode is stored ("<product>lastmodekey").
std::string lastModeKey(engine::Scene& scene);
/// Stores `mode` as the last one played.
void rememberMode(engine::Scene& scene, std::string_view mode);
/// The stored last mode's number, 0 when none is stored.
int lastModeNumber(engine::Scene& scene);

}  // namespace content
