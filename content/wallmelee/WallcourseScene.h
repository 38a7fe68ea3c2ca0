#pragma once
// The wall course preview (`--mode wallcourse`): a course of five wall groups laid from the level
// number, the boss and the multiplier tower, crossed by a stand-in fighter.

#include "content/common/SceneRegistry.h"

namespace engine {
class Scene;
}

namespace content {

SceneProbe buildWallcourseScene(engine::Scene& scene, const SceneSettings& settings);
/// The course with its fighter: `steered` gives the rod fighter under the player's drags (the rod-beat
/// game), else the preview's fighter that runs down the middle with a full rod.
SceneProbe buildWallCourse(engine::Scene& scene, const SceneSettings& settings, bool steered);

/// The course's restart: the common restart (clock, WaitPlay, tap lock), the course's reset, then the
/// tower's rebuild.
void restartWallcourse(engine::Scene& scene);

/// Where the boss stands, and where the tower's first flat begins, along the course.
inline constexpr float kBossZ = 120.f;
inline constexpr float kTowerStartZ = 124.f;

}  // namespace content
