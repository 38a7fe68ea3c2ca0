#pragma once
// A wall of the course: a grid of cubes (WallCubeOne) that bursts once, under the fighter's jump
// attack or a knocked-away monster, and releases runners.
//
// The burst (BlastEveryCubeDeal): runners first (the first burst of a level, with no runner about,
// two friendly ones; later bursts one hostile or two friendly on an even draw), then IfBlast, then
// every cube plays its burst effect, leaves the wall's one kinematic body for a light loose body of
// its own, kicked forward and up out of the wall (so the wall visibly bursts), and vanishes 10 s later.
// A runner is spawned below the wall, 10 to 20 units ahead of it, and thrown forward and up.

#include "engine/Component.h"
#include "engine/Template.h"

class Wall : public engine::Component {
 public:
  bool IfBlast = false;
  /// Template of a friendly runner (it carries RodBeatAi). Setting.
  const engine::Template* aiPlayer = nullptr;
  /// Template of a hostile runner. Setting.
  const engine::Template* badPlayer = nullptr;

  /// Seconds a burst wall's cubes stay before they are removed.
  static constexpr float kCubeLifetime = 10.f;
  /// Mass of a cube once it has burst loose, kg.
  static constexpr float kLooseCubeMass = 0.05f;
  /// The kick a loose cube gets out of the wall, units/s: forward (the wall's own axes) and up
  /// within these ranges, sideways up to kCubeKickSide either way.
  static constexpr float kCubeKickForwardMin = 2.f, kCubeKickForwardMax = 6.f;
  static constexpr float kCubeKickUpMin = 1.5f, kCubeKickUpMax = 4.5f;
  static constexpr float kCubeKickSide = 2.f;

  /// Bursts the wall unless it has burst already (the argument is not used).
  void Blast(const engine::Template* BlastObject);
  /// The jump attack's burst: BlastEveryCubeDeal unless the wall has burst already.
  void BlastEveryCube();
  /// The burst itself (see the header comment).
  void BlastEveryCubeDeal();
  /// Number of friendly runners in the scene.
  int GetAiPlayerNum() const;
  /// One hostile runner, or two friendly ones, with equal chance.
  void RandownCreatePlayer();
  void CreateGoodPlayer();
  void CreateBadPlayer();
  /// Spawns one runner below the wall and throws it.
  void CreateAiPlayer(const engine::Template* player);
  bool GetIfBlast() const { return IfBlast; }
};
