#pragma once
// The scene's one seeded random generator (xoshiro256**): a seed replays the same run.
// Integer ranges exclude the upper bound; float ranges include both ends; value() lies in [0, 1].

#include <cstdint>

#include "engine/Math.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);

  /// An integer from `minInclusive` to `maxExclusive` - 1; `minInclusive` when the range is empty.
  int range(int minInclusive, int maxExclusive);
  /// A float from `min` to `max`, both included.
  float range(float min, float max);
  /// A float in [0, 1].
  float value();
  /// A point inside the unit sphere / circle.
  Vec3 insideUnitSphere();
  Vec2 insideUnitCircle();
  uint64_t next();

 private:
  uint64_t s_[4];
};

}  // namespace engine
