#pragma once
// The drawing race (`--mode race`): the player's runner and four computer opponents on a track built
// piece by piece ahead of the runner from the level's obstacle kinds, ending on a podium. The player
// draws strokes that become steps; the opponents sense the obstacles and jump, paying with bullets
// picked up on the way; the racers are ranked live and the leader wears a crown. The end screen's
// next button restarts the race (EnviromentMove::ResetLevel).

#include <vector>

#include "content/common/SceneRegistry.h"

namespace engine {
class Scene;
}

namespace content {

/// Number of computer opponents beside the player.
inline constexpr int kRaceOpponents = 4;

SceneProbe buildRaceScene(engine::Scene& scene, const SceneSettings& settings);
/// The same race with its strokes fed by the direct stroke reader (MyInput) instead of a gesture
/// controller (`--mode race-direct`).
SceneProbe buildRaceDirectScene(engine::Scene& scene, const SceneSettings& settings);

/// The racers of a race scene as they stand now (the end summary's list).
std::vector<RacerLine> raceRacers(engine::Scene& scene);

/// How a race went, read from the scene after some simulated time (for the runners and benchmarks).
struct RaceReport {
  bool podiumBuilt = false;
  /// The player's racer reached the podium: the level was won, or the racer stood at the podium's
  /// near edge while the level was still being played.
  bool reachedPodium = false;
  bool lost = false;
  int piecesBuilt = 0;
  /// Bag-paid jumps of the opponents (bullets spent).
  int opponentJumps = 0;
  /// Frames in which the leader's crown was the only one shown, and frames checked.
  int crownFrames = 0, frames = 0;
  /// Times the lead passed from one racer to another during play.
  int leadChanges = 0;
  float seconds = 0.f;
};

/// Ticks a race scene (built with buildRaceScene) in 1/60 s frames until the player reaches the
/// podium, loses, or `maxSeconds` of game time pass, checking the crown every frame.
RaceReport runRace(engine::Scene& scene, float maxSeconds);

}  // namespace content
