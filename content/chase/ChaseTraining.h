#pragma once
// The chase's training stage: the played stage without the level flow (the state held at Play), one
// chaser in training against the scripted evader. Each episode starts from its seed: the hero and
// the chaser at least 5 units apart, 1 unit clear of the edges. An episode ends on a catch (+1), on
// the chaser's fall (-20) or when its time is up; every decision costs 0.01.
//
// The evader walks at the level-1 hero speed, walks slowly or stands still: a player who stops must
// be caught too, so a generation's episodes mix the three (by episode index, the same for every
// member and worker).

#include <cstdint>

#include "content/chase/ChaseStage.h"

namespace engine {
class Policy;
}

namespace content {

/// Training episode seeds lie below this; held-out seeds start here.
inline constexpr uint64_t kHeldOutSeedBase = 1000000;
/// The hero and the chaser start at least this far apart.
inline constexpr float kEpisodeStartApart = 5.f;

/// The seed of training episode `episode` of generation `generation` (always below kHeldOutSeedBase).
uint64_t trainingEpisodeSeed(uint64_t seed, int generation, int episode);
/// The seed of held-out episode `index` (kHeldOutSeedBase + index).
inline uint64_t heldOutEpisodeSeed(int index) { return kHeldOutSeedBase + static_cast<uint64_t>(index); }

/// Where an episode starts: the hero's and the chaser's positions on the grass.
struct EpisodeStart {
  engine::Vec3 hero{0.f};
  engine::Vec3 chaser{0.f};
};
EpisodeStart episodeStart(uint64_t episodeSeed);

/// How the training stage's hero moves: the scripted evader at the level-1 hero speed, the same walk
/// slower than a chaser can run, or not at all (a player who stopped touching the stick).
enum class EvaderKind { Moving, Slow, Standing };
/// The slow evader's walk, units per second (a chaser runs up to 2.4).
inline constexpr float kSlowEvaderSpeed = 1.2f;
/// The walking speed of an evader kind.
float evaderSpeed(EvaderKind kind);
/// The name of an evader kind ("moving", "slow", "standing").
const char* evaderName(EvaderKind kind);
/// The evader of training episode `episode` in a generation: of every four, one stands, one walks
/// slowly and two walk at the hero's speed.
EvaderKind trainingEvader(int episode);

struct ChaseEpisode {
  double episodeReturn = 0.0;
  bool caught = false;
  bool fell = false;
  float seconds = 0.f;  // simulated
};

/// A hand-made pursuing chaser for tests and sweeps: one linear layer that steers by the sign of the
/// larger world-axis offset to the hero and keeps speeding up (to the multiplier's cap).
engine::Policy handPursuer();

/// Plays one training episode against `evader`: `policy` drives the chaser when given, else `brain`.
ChaseEpisode runChaseEpisode(const engine::Policy* policy, ChaseBrain brain, uint64_t episodeSeed, float seconds,
                             EvaderKind evader = EvaderKind::Moving);

}  // namespace content
