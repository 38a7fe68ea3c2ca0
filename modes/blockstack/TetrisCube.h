#pragma once
// One block of a block field. Its role (TetrisType) decides its work each frame while the game is in
// Play: the far block (Far) turns by itself in a computer-played field; the base (Base, the front of
// the line) pulls the far block in, slowly while it does not fit and in an accelerating rush once it
// does, and joins it onto the line at the contact distance; a queued block (Wait) hangs in the column
// above the field. The column is laid out in WaitPlay as well, so the queue shows before the first tap.
//
// Turns are about the vertical by default (RotateAngle (0, 90, 0)), matching the quarter turns blocks
// spawn with, and the block keeps its angles on exact multiples of the step (never read back through
// the rotation), so four turns always come back to the start.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "modes/blockstack/PubHavePlayer.h"
#include "modes/blockstack/TetrisType.h"

namespace engine {
class ParticleSystem;
}
class CreateTetrisBlock;
class TetrisPlayerAcard;

class TetrisCube : public PubHavePlayer {
 public:
  /// Orientations (Euler degrees) in which a far block of the same shape fits onto this one. Setting.
  std::vector<engine::Vec3> attackEulerAngles;
  /// Shape name: "long", "E" or "F" have contact distances; any other name has 0. Setting.
  std::string TetrisTypeName;
  /// The block's role.
  ::TetrisType TetrisType = ::TetrisType::Wait;
  /// Glow played on the base while a fitting far block rushes in. Optional setting.
  engine::Handle<engine::ParticleSystem> particle;
  /// Place in the field's queue; consecutive blocks have consecutive tags.
  int32_t indexTag = 0;
  /// Length used for the contact distances, world units. Setting.
  float LengthOfCube = 0.2f;
  /// Approach speed of a far block that does not fit, per axis, units per second. Setting.
  float closeSpeed = 0.06f;
  /// Extra approach speed built up while the far block fits, units per second.
  float AddSpeed = 0.f;
  /// Spacing of the waiting column, world units. Setting.
  float distanceBetweenTwoTetris = 2.5f;
  /// The field, among the block's ancestors.
  engine::Handle<CreateTetrisBlock> createTetrisBlock;
  /// What one turn adds to the block's Euler angles, degrees. Setting.
  engine::Vec3 RotateAngle{0.f, 90.f, 0.f};
  /// The field's character (its IfAi decides whether the far block turns by itself).
  engine::Handle<TetrisPlayerAcard> myTetrisPlayerAcard;
  /// Game time of the next automatic turn.
  float aiActionTime = -99.f;

  /// Rush build-up per second, and the approach speed multiple while fitting.
  static constexpr float kRushGain = 12.f;
  static constexpr float kRushBase = 5.f;
  /// Seconds between automatic turns.
  static constexpr float kAiTurnGap = 1.f;
  /// The next queued block hangs this much below the far block's distance to the base.
  static constexpr float kHangDrop = 0.3f;
  /// Angles closer than this (degrees, each axis, after wrapping) are the same.
  static constexpr float kSameAngle = 0.001f;

  /// One turn: Euler angles += RotateAngle.
  void ChangeAngle();
  /// Stops the glow, then AiAction (the far block does this every frame).
  void ClickAndChangeAngle();
  /// In a computer-played field, once the clock reaches aiActionTime: one turn, next one a second later.
  void AiAction();
  void BaseDeal();
  void WaitDeal();
  /// Whether `far` fits onto this block.
  bool ifAttack(const TetrisCube& far) const;
  /// Each component of a and b equal within 0.001 degrees, differences wrapped into [-180, 180).
  static bool IfSameAngel(engine::Vec3 a, engine::Vec3 b);
  /// One approach step of `far` toward this block at `speed` units per second per axis.
  void GetCloseToMe(TetrisCube& far, float speed);
  /// Joins a fitting `far` onto this block (nothing when it does not fit).
  void BaseGetTheFar(TetrisCube& far);
  /// The distance from `position` to this block is at most the contact distance.
  bool IfTooClose(engine::Vec3 position, const TetrisCube& far) const;
  /// Contact distance with `far` by the two shapes; never below 0.
  float GetTwoDistance(const TetrisCube& far) const;
  void ParticlePlay();
  void ParticleStop();

  /// The block's Euler angles, each in [0, 360), as the turns left them.
  engine::Vec3 EulerNow() const;
  /// Sets the rotation from Euler angles (kept exactly, wrapped into [0, 360)).
  void SetEuler(engine::Vec3 degrees);

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  engine::Vec3 euler_{0.f};
  engine::Quat eulerRotation_{1.f, 0.f, 0.f, 0.f};  // the rotation euler_ was last written as
  bool eulerKept_ = false;
};
