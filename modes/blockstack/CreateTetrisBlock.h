#pragma once
// A block field: the line of blocks one contestant grows, its queue and its level set-up.
//
// The field keeps the blocks below it in the order they were made (its starting blocks first, then
// the groups' blocks in spawn order), which is the order every query below walks. The groups of a
// level are spawned at `kGroupSpawn` in the field's own frame, so fields side by side each keep their
// queue in their own lane.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "modes/blockstack/TetrisType.h"

namespace engine {
class GameObject;
struct Template;
}  // namespace engine
class FistLongBase;
class FistLongFar;
class TetrisCube;
class TetrisPlayerAcard;

class CreateTetrisBlock : public engine::Component {
 public:
  /// Group templates (each makes a TetrisGroup), ordered from the easiest. Setting.
  std::vector<const engine::Template*> obstaclesGroup;
  /// The object below which the level's groups are spawned. Setting.
  engine::Handle<engine::GameObject> GroupParent;

  /// Groups spawned per level (two blocks each).
  static constexpr int kGroupsPerLevel = 30;
  /// Where groups and their blocks are spawned, in the field's frame.
  static constexpr engine::Vec3 kGroupSpawn{0.f, 0.f, 20.f};

  /// Sets the field up for a level: the two starting blocks reset, then 30 groups drawn by level.
  void StartLevel();
  /// First block of the field with that role, or none (blocks whose object is going are skipped).
  TetrisCube* GetTetrisCubeByType(TetrisType type) const;
  /// First block of the field with that tag, or none.
  TetrisCube* GetTetrisCubeByIndexTag(int tag) const;
  /// The block with the highest tag of 0 or more (the last of equals), or none.
  TetrisCube* GetMaxTerisCube() const;
  /// That block's tag, or 0.
  int GetMaxTerisCubeIndex() const;
  /// The group spawn point in world space.
  engine::Vec3 GroupSpawnPosition() const;

  /// The field's character, among its descendants (looked up once and kept while it lives).
  TetrisPlayerAcard* GetCharacter();

  /// The field's blocks in the order they were made (blocks register themselves when created).
  const std::vector<engine::Handle<TetrisCube>>& cubes() const { return cubes_; }
  void AddCube(TetrisCube* cube);
  void RemoveCube(TetrisCube* cube);

  void start() override;

 private:
  std::vector<engine::Handle<TetrisCube>> cubes_;
  engine::Handle<TetrisPlayerAcard> character_;
  // The starting blocks' resetters, found among the descendants on the first set-up.
  std::vector<engine::Handle<FistLongBase>> bases_;
  std::vector<engine::Handle<FistLongFar>> fars_;
};
