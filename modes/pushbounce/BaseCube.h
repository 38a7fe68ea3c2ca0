#pragma once
// A cube of the column the cube runner stands on: its place in the column counted from the bottom
// and whether a wall has knocked it off. The column's first cube stands in the scene with index 0;
// a caught loose cube gets the next index. The class-level queries search every cube of the scene.
//
// A knocked cube stops where it is and is left behind; 0.6 s later, while the level is still played,
// the character drops by one cube step, the wall shows itself as passed and the knocked cube loses
// this component (so no query counts it again).

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Scene;
}
class BarrierWall;
class CubePlayerAcard;
class PlayerParent;

class BaseCube : public engine::Component {
 public:
  /// Place in the column counted from the bottom (0 = bottom).
  int index = 0;
  /// Knocked off by a wall: the controller no longer moves it.
  bool ifKnockWall = false;
  /// Looked up at start: the PlayerParent among the descendants of the cube's parent, and the
  /// character below it.
  engine::Handle<PlayerParent> playerParent;
  engine::Handle<CubePlayerAcard> cubePlayerAcard;

  /// Seconds from a knock to the character's drop.
  static constexpr float kDownDelay = 0.6f;

  /// Every cube of the scene, in object order (cubes being destroyed are left out).
  static std::vector<BaseCube*> GetAllBaseCube(engine::Scene& scene);
  /// The top cube: the greatest index among the cubes not knocked off; null when there is none.
  static BaseCube* GetMaxBaseCube(engine::Scene& scene);
  /// The smallest index below 9999, knocked off or not; null when there is none.
  static BaseCube* GetMinBaseCube(engine::Scene& scene);
  /// The first cube with that index, knocked off or not; null when there is none.
  static BaseCube* GetBaseCubeByIndex(engine::Scene& scene, int cubeIndex);

  /// Knocks this cube off the column: it stays behind; the character drops 0.6 s later, or the run
  /// is lost at once when no column cube is left.
  void KnockWall(BarrierWall* barrierWall);
  /// After `time` seconds, while the level is played: the character one step down, the wall passed,
  /// this component gone.
  void DelayDownPlayer(float time, BarrierWall* barrierWall);

  void start() override;

  /// The character found through `playerParent` (or, before start, by a fresh lookup).
  CubePlayerAcard* character();
  /// Looks up `playerParent` and `cubePlayerAcard` as start does.
  void FindPlayer();
};
