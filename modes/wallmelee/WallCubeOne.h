#pragma once
// One cube of a course wall (tag "Wall"). A monster that was knocked away and hits it bursts its wall:
// every monster touching it is pushed up and aside, and one already attacked (its AttackedObject
// set) bursts the wall once, with two burst effects at this cube. A monster merely resting against
// the cube, or batted into it while nobody attacked it, leaves the wall standing.

#include "engine/Component.h"
#include "engine/Template.h"

class WallCubeOne : public engine::Component {
 public:
  /// Template of the burst effect (it carries BlastScript). Setting.
  const engine::Template* BlastObject = nullptr;
  /// Not used.
  float ColorAlpha = 1.f;

  /// Push on a monster that hits the cube: along the cube's up and right axes, newtons over one step.
  static constexpr float kMonsterUpPush = 200.f;
  static constexpr float kMonsterSidePush = 60.f;
  /// The second burst effect of a monster's hit stands this much further along z, at ground level.
  static constexpr float kSecondBlastAhead = 0.5f;

  /// A burst effect at the cube, unrotated, without a parent.
  void BlastMe();
  /// Does nothing.
  void ColorMinus() {}

  void onCollisionEnter(const engine::Collision& other) override;
};
