#pragma once
// Builds the glass tower when it starts: a staircase of flats rising one unit up and one forward per
// flat, starting 13 units ahead of the builder, the last flat set apart at the top. Its length grows
// with the stored level: 100 + L flats plus a random share of min(3 L, 16).

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Template.h"

class CreateFlatByScript : public engine::Component {
 public:
  /// Setting.
  const engine::Template* flatTemplate = nullptr;
  /// Setting.
  const engine::Template* lastFlatTemplate = nullptr;

  /// The first flat stands this far ahead of the builder.
  static constexpr float kTowerAhead = 13.f;
  /// The random share grows by this much per level, up to kMaxExtra.
  static constexpr int kExtraPerLevel = 3;
  static constexpr int kMaxExtra = 16;
  /// The last flat is set this much further forward than the staircase would put it.
  static constexpr float kLastFlatGap = 3.f;
  /// No tower is taller than this (level 1884 and beyond would ask for more).
  static constexpr int kMaxFlats = 2000;

  /// Number of flats for level `level` and a random value `r` in [0, 1].
  static int FlatCount(int level, float r);
  /// Position of flat `i` of `count`, relative to the builder.
  static engine::Vec3 FlatOffset(int i, int count);

  void start() override;
};
