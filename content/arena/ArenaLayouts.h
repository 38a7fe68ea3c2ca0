#pragma once
// The crystal island's level layouts: the crystals to collect (3 + level / 3, at most 9, a seeded
// spot each) and the spinning red-and-white bars (from level 2: more and faster with the level).
// One layout template per level 1..20, handed to CreateLevel, which rebuilds the stored level's
// layout on every restart. The island itself stays in the scene.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Template.h"

namespace engine {
class Scene;
}

namespace content {

// The island: grass top at y = 0 over x in [-kIslandHalfWidth, kIslandHalfWidth] and z in
// [-kIslandHalfDepth, kIslandHalfDepth]; the near edge (bottom of the screen) is at -z.
inline constexpr float kIslandHalfWidth = 4.5f;
inline constexpr float kIslandHalfDepth = 6.f;
/// Where the hero starts, a little in from the near edge, facing +z.
inline constexpr engine::Vec3 kHeroStart{0.f, 0.f, -4.6f};
/// The sea's surface, far below the grass.
inline constexpr float kWaterLevel = -14.f;
/// Layouts made, one per level; later levels reuse a random one.
inline constexpr int kArenaLayouts = 20;
/// Half the length of a spinning bar: it sweeps a disc of this radius around its post.
inline constexpr float kBarHalfLength = 1.35f;

/// A crystal to collect (the tag "Crystal" is on the same object, with its trigger sphere).
class ArenaCrystal : public engine::Component {
 public:
  bool taken = false;
};

/// What a level holds.
struct ArenaLevelPlan {
  int crystals = 3;
  int bars = 0;
  /// Degrees per second.
  float barSpeed = 0.f;
};
ArenaLevelPlan arenaLevelPlan(int level);

/// The layout templates, level 1 first (made once per scene).
std::vector<const engine::Template*> arenaLayoutTemplates(engine::Scene& scene);

}  // namespace content
