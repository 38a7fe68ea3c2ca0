#pragma once
// The game's front screen (`--mode menu`, the window's default): the title and one card per playable
// mode, each with its picture, name, a line on how it is played and the level reached. A tap on a
// card starts that mode; a vertical drag scrolls the cards; the mode played last is marked and
// scrolled into view; back quits.

#include "content/common/SceneRegistry.h"

namespace content {

SceneProbe buildMenuScene(engine::Scene& scene, const SceneSettings& settings);
/// The menu of the given cards (the registry's playable scenes for the real one).
SceneProbe buildMenu(engine::Scene& scene, const SceneSettings& settings, const std::vector<const SceneEntry*>& cards);

}  // namespace content
