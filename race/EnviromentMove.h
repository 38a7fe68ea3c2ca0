#pragma once
// The race track builder. The track is not laid out in the scene: it is built piece by piece ahead
// of the player's racer. The stored level number decides how many obstacle kinds take part and how
// long the track is; the first piece is chosen by the level itself, every later one is a random other
// kind attached at the highest bullet pile of the piece before it (raised by 5 when that piece has a
// "JumpForceHight" child). Once the racer is past the track length the podium comes instead, and
// nothing after it. The builder feeds the progress slider and owns the race's restart (ResetLevel).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Template.h"

namespace engine {
class GameObject;
}
class MouseDraw;

class EnviromentMove : public engine::Component {
 public:
  static EnviromentMove* singleton;

  /// Every piece made is attached below it. Setting.
  engine::Handle<engine::GameObject> obstacleParent;
  /// The podium piece (tag "WinPodium", child "CuboidOriginal"). Setting.
  const engine::Template* podiumObstacle = nullptr;
  /// The obstacle pieces in level order (index 0 is level 1's piece). Setting.
  std::vector<const engine::Template*> obstacles;
  /// How many templates, from the front of `obstacles`, take part in this level.
  int32_t levelNumOfObstacles = 1;
  /// The newest piece.
  engine::Handle<engine::GameObject> nowObstacles;
  /// Every piece made since the scene began; destroyed ones stay as dead entries.
  std::vector<engine::Handle<engine::GameObject>> ostaclesList;
  /// Track length along z for this level.
  float levelLong = 20.f;
  /// The player's racer (the object named "Player"), found when the builder is created.
  engine::Handle<engine::GameObject> PlayerObj;
  /// The stroke capture, found when the builder is created.
  engine::Handle<MouseDraw> mouseDraw;
  /// Index in `obstacles` of the newest piece's template.
  int32_t nowCreateNum = 0;
  /// Earliest time of the next piece.
  float createTime = -100.f;

  // Tuning.
  /// A new piece comes once the racer is this close behind the newest piece's origin (or past it).
  static constexpr float kCreateAhead = 3.f;
  /// At most one piece per this many seconds.
  static constexpr float kCreateInterval = 1.f;
  /// Gap along z between a piece's attachment point and the next piece.
  static constexpr float kAttachGap = 2.3f;
  /// Pieces sink by this much at their attachment point.
  static constexpr float kAttachDrop = 0.2f;
  /// Extra height after a piece with a "JumpForceHight" child.
  static constexpr float kJumpRaise = 5.f;
  static constexpr const char* kShortageError = "Out of the numObstacles,pls check!";

  /// The stored hint level (0 by default); no flow of the race reads or changes it.
  int leveHint() const;

  /// The level table: kinds taking part and track length for level `levelNum` with `templates` pieces.
  struct LevelPlan {
    int32_t kinds;
    float length;
  };
  virtual LevelPlan PlanForLevel(int levelNum, int templates) const;

  /// Builds the first piece for the stored level number.
  void SetLevel();
  /// First piece for `levelNum` (applies the level table first).
  void setLevelObstacle(int levelNum);
  /// Applies the level table for `levelNum`.
  void setLevelNumObstacles(int levelNum);
  /// Attaches the next piece: a random kind other than the newest's (unless only one takes part).
  virtual void CreateNextObstacle();
  /// Attaches the podium, once per run; its near edge meets the attachment point.
  virtual void CreateNextPodium();
  /// Makes one piece: at the origin when `position` is (0, 0, 0), otherwise at the position lowered
  /// by 0.2 and moved `widthOfTwoObject` along z.
  engine::GameObject* createTrackObject(const engine::Template* t, engine::Vec3 position, float widthOfTwoObject);
  /// The newest piece exists and has a child named "JumpForceHight".
  bool IfHaveJump() const;
  /// Position of the highest bullet pile below `piece`; (0, 0, 0) when none is above height 0.
  static engine::Vec3 GetObstacleHighestPosition(engine::GameObject* piece);
  /// Depth (along z) of the piece's child "CuboidOriginal"; 0 without mesh parts.
  static float getMaxMeshFilterWidth(engine::GameObject* piece);
  /// The same depth measure on the piece's child named `childName`.
  static float MeshDepthOfChild(engine::GameObject* piece, const std::string& childName);
  /// Progress of the player's racer to the slider.
  void SetLevelShowValue();
  /// The race's restart: everything built goes, the racers are reset, the first piece is built again.
  virtual void ResetLevel();
  /// Destroys every drawn step of the scene at once.
  void DestroySteps();
  /// Resets every computer opponent: its drawing, its racer, a new skin.
  void ResetAiPlayer();
  /// The part of the restart both track builders share, after the player's racer: the pieces and
  /// steps go, the game waits again, the first piece is built, the opponents are reset.
  void ResetTrack();

  /// The player's racer progress as the slider shows it (before clamping).
  float Progress() const;
  /// The same share for any point along the track at `z` (a racer's progress).
  float ProgressAt(float z) const;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 protected:
  /// Name of the scene object carrying the player's racer.
  virtual const char* PlayerObjectName() const;
  /// Whether a shortage of templates goes to the error log.
  virtual bool ReportsShortage() const { return true; }
  /// Height lost at the attachment point.
  virtual float AttachDrop() const { return kAttachDrop; }
  /// Attachment point after the newest piece (cached when it was made, see attach_).
  engine::Vec3 NextAttachPoint() const;
  void Remember(engine::GameObject* piece);
  virtual void RegisterSingleton();
  virtual void ClearSingleton();

  /// The highest pile of the newest piece, read when the piece was made: a pile is also a pickup,
  /// and a racer running ahead of the player must not move where the track goes on by taking it.
  engine::Vec3 attach_{0.f};
  bool attachKnown_ = false;
};
