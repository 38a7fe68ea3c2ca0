#pragma once
// The worm mode's pieces: the worm itself (its head, the bead templates of its chain), the track of
// each level with its orbs, coins, glass plates and panes, the finish gate and, beyond it, the race's
// glass tower as the bonus flats.

#include <vector>

#include "content/worm/WormLayout.h"
#include "engine/Component.h"
#include "engine/Template.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class WormBodyManager;

namespace content {

// Physics layers of the worm scene.
inline constexpr int kWormGroundLayer = 8;
inline constexpr int kWormBodyLayer = 9;
inline constexpr int kWormPieceLayer = 10;
/// Names the layers and sets which of them meet: the worm's beads pass through one another and
/// through loose glass shards. Sphere-box contacts come from the direct sphere-box test.
void setUpWormLayers(engine::Scene& scene);

/// The root of a level's track; knows where its finish gate stands.
class WormTrack : public engine::Component {
 public:
  float finishZ = 0.f;
  /// The current track of the scene (the newest one still standing), or null. Kept in a list as
  /// tracks are made and removed, so it is cheap to ask every frame.
  static WormTrack* current(engine::Scene& scene);
  void awake() override;
  void onDestroy() override;
};

/// The head's radius and the start pose's height.
inline constexpr float kWormHeadRadius = 0.3f;

/// Builds the worm at the start: the manager with its joint drive, the segment parent with the head,
/// the steering component; the bead templates set. Returns the manager.
WormBodyManager* buildWorm(engine::Scene& scene);

/// The level templates, one per layout (index 0 is level 1), for CreateLevel.
std::vector<const engine::Template*> wormLevelTemplates(engine::Scene& scene);

/// Builds the track of `layout` below `root` (used by the level templates).
void buildWormTrack(engine::GameObject& root, const WormLayout& layout);

}  // namespace content
