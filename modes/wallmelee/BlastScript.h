#pragma once
// The burst effect of a wall cube: a bright slab that spreads, shoots up in height and flattens in
// depth for the 0.2 s it lives.
//
// Each frame while `ifBlast`: x := x * blastSpeed and y := y * blastSpeed * 6, each stopping at
// kMaxScale; z := min(z * blastSpeed * 0.1, 1); then blastSpeed grows by 10 %. Growth ends for good
// once both x and y have reached kMaxScale (an axis at 0 or below, which can never get there, counts
// as done), so the slab never outgrows the screen, whatever its start size.

#include "engine/Component.h"

class BlastScript : public engine::Component {
 public:
  /// Growth factor per frame.
  float blastSpeed = 1.f;
  bool ifBlast = false;

  /// Largest width and height of the slab, world units.
  static constexpr float kMaxScale = 20.f;
  /// The slab's life, seconds of game time.
  static constexpr float kLifetime = 0.2f;

  /// The new depth for the depth `z`: z * blastSpeed * 0.1, at most 1.
  float GetZ(float z) const;

  void awake() override;
  void update() override;
};
