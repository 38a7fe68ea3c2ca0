#pragma once
// The course around the block fields: each field's goal gate, the puddle stretch of the later levels,
// the fall volume under the fields, and the level layout that places them from the stored level.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine
class CreateTetrisBlock;
class TetrisPlayerAcard;

namespace content {

/// Running time from the start to the goal: 20 s on level 1, growing to 60 s on level 20 and after.
float blockGoalSeconds(int level);
/// First level with a puddle stretch.
inline constexpr int kPuddleFromLevel = 5;

/// A field's goal: its own character reaching it calls WinPassDeal.
class BlockGoalGate : public engine::Component {
 public:
  engine::Handle<CreateTetrisBlock> field;
  void onTriggerEnter(engine::Collider& other) override;
};

/// A puddle across the fields: a character in it is drunk; leaving it, the player's character runs
/// again and a computer character walks again.
class BlockPuddle : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
};

/// Under the fields: a character that falls in is held still there. The player's character, falling
/// during play, loses the level (one LevelManager::DieDeal); a computer character is simply out of
/// the race.
class BlockFallVolume : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider& other) override;
  /// Lets every held character move again (the restart, before the characters are reset).
  void ReleaseAll();
};

/// Places the goal gates and the puddle for the stored level, once the fields have drawn their
/// queues: the gates about blockGoalSeconds of running away, always short of the end of the shortest
/// line the queues can build. Sets the computer characters walking. Run again after each restart.
class BlockLevelLayout : public engine::Component {
 public:
  std::vector<engine::Handle<CreateTetrisBlock>> fields;
  /// One gate per field, in the same order.
  std::vector<engine::Handle<engine::GameObject>> gates;
  engine::Handle<engine::GameObject> puddle;
  /// Where the characters start along the line, in their field's frame.
  float startZ = 0.f;
  /// The goal along the line, in the field's frame (set by Lay).
  float goalZ = 0.f;
  /// Keep the goal at least this far before the end of the shortest line.
  static constexpr float kGoalMargin = 2.f;
  static constexpr float kPuddleLength = 4.f;

  void Lay();
  /// Length the whole queue of a field adds to its line, world units.
  static float lineLength(const CreateTetrisBlock& field);

  void start() override;
};

}  // namespace content
