#pragma once
// The rod-beat game (`--mode rodbeat`): the fighter runs the wall course by itself; drags steer it
// sideways into stack piles that lengthen its rod; its sensor starts jump attacks that burst walls
// and knock monsters away; an empty rod dies; a hit on the boss knocks it onto the tower and wins.

#include "content/common/SceneRegistry.h"

namespace engine {
class Scene;
}

namespace content {

SceneProbe buildRodbeatScene(engine::Scene& scene, const SceneSettings& settings);

}  // namespace content
