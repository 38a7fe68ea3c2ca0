#pragma once
// The wall course builder. When it starts it lays out five groups ahead of the fighter, drawn from the
// group templates (easiest first; low levels draw only from the first few), each spawned below
// `GroupParent` 18 units beyond the wall of the group before it; the first at z = 6.
//
// ResetLevel (the level manager's wall reset): the fighter below the builder is reset, every group is
// destroyed, and a fresh course is laid 0.1 s later, once the old groups are gone. A reset also
// cancels a fresh course still waiting to be laid, so two resets in quick succession lay one course.
//
// The fighter, the boss, the runners and the tower live among the builder's descendants.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Sequence.h"
#include "engine/Template.h"

class GameWallGroup;

class CreateWallLevel : public engine::Component {
 public:
  /// The group templates, easiest first. Setting.
  std::vector<const engine::Template*> obstaclesGroup;
  /// Where the course's groups are spawned. Setting.
  engine::Handle<engine::GameObject> GroupParent;

  /// Groups in one course.
  static constexpr int kGroupsPerCourse = 5;
  /// Each group stands this far beyond the course's end (the last wall + kWallToEnd).
  static constexpr float kGroupAhead = 4.f;
  static constexpr float kWallToEnd = 14.f;
  /// The course's end with no group yet: (builder x, kGroundHeight, kEmptyCourseEnd).
  static constexpr float kEmptyCourseEnd = 2.f;
  static constexpr float kGroundHeight = 0.3f;
  /// Wait between a reset and the fresh course, seconds of game time.
  static constexpr float kRestartDelay = 0.1f;

  /// Lays out one course (five groups) in this frame.
  void StartLevel();
  /// The fighter's reset, every group destroyed, a fresh course 0.1 s later.
  void ResetLevel();
  /// Waits `delyTime` seconds of game time, then StartLevel.
  void YielStartLevel(float delyTime);
  /// Destroys every group of the scene (at the end of the frame).
  void DeleteAllObstacles();
  /// The group below the builder with the highest indexTag (the last in hierarchy order on a tie), or null.
  GameWallGroup* GetMaxGroup() const;
  /// Where the course ends now: the wall of the last group + (0, 0, 14); (x, 0.3, 2) without groups.
  engine::Vec3 GetLastWallPosition() const;
  /// The template index range for a level: all G templates, or L + 1 while L <= G - 2 (at least 1).
  static int DrawRange(int templates, int level);

  /// The groups below the builder (those destroyed this frame included), in the order they were made.
  /// Each group joins when it is created, so the course is measured without walking the builder's
  /// whole tree (the tower alone holds hundreds of objects).
  std::vector<GameWallGroup*> Groups() const;
  void AddGroup(GameWallGroup& group);

  void start() override;

 private:
  engine::SequenceId pendingStart_ = 0;
  mutable std::vector<engine::Handle<GameWallGroup>> groups_;
};
