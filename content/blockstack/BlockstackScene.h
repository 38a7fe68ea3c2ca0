#pragma once
// The block-stack mode (`--mode blockstack`).

#include "content/common/SceneRegistry.h"

namespace content {

/// Builds the block-stack scene for the stored (or given) level.
SceneProbe buildBlockstackScene(engine::Scene& scene, const SceneSettings& settings);

/// Lane spacing of the three fields, and where the characters start along their lines.
inline constexpr float kFieldSpacing = 3.f;
inline constexpr float kCharacterStartZ = -4.f;

}  // namespace content
