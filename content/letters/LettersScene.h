#pragma once
// The letter race (`--mode letters`): the race's runner alone on a straight lane built for the level
// by the sliding track builder. Arrow signs hang ahead of the runner and sink towards it; a swipe the
// way the front sign's arrow points blasts it away, a sign that arrives knocks the runner back (the
// level is lost). On the podium the last row of signs is swiped into the glass tower, each breaking
// a flat and sending its coin to the counter. The end screen's next button (and Return) restarts.

#include "content/common/SceneRegistry.h"

namespace engine {
class Scene;
}

namespace content {

/// The hint of level 1's tutorial pause.
inline constexpr const char* kLettersHint = "Swipe the arrow's way!";

SceneProbe buildLettersScene(engine::Scene& scene, const SceneSettings& settings);

/// The restart of the end screen: every sign cleared, the track built again, the runner back at the
/// start with an empty bag.
void restartLetters(engine::Scene& scene);

}  // namespace content
