#pragma once
// The worm: a head driven forward on its own and steered sideways by the player's drag, and a chain
// of body segments hanging behind it on joints. The manager keeps the chain's length at its target
// count (pick-ups add one, glass plates take one), one segment per frame, and the worm loses the level
// when its head alone takes one more hit. Once the level is won the segments fly off to the bonus
// flats (BodySeg2); when none flies any more the dance starts and, a second later, the win screen.
//
// Scene layout: the manager's object holds, among its descendants, the segment parent `WormBase`
// with the head (SnakeHeadSegment and BodySeg2) below it, and the steering component
// TouchControlWorm. Body segments are spawned below `WormBase` from the templates `Body1` (the first
// behind the head), `Body2` (the rest) and `Tail`; each carries a BodySeg2, a rigid body and a
// configurable joint linked to the segment in front.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Template.h"

namespace engine {
class GameObject;
class Rigidbody;
namespace agents {
class JointDrive;
}
}  // namespace engine
class BodySeg2;
class SnakeHeadSegment;
class TailSegment;
class TouchControlWorm;

class WormBodyManager : public engine::Component {
 public:
  static WormBodyManager* singleton;

  /// Parent of every segment, head included; root of the segment list. Setting.
  engine::Handle<engine::GameObject> WormBase;
  /// The head. Setting.
  engine::Handle<engine::GameObject> WormHead;
  /// Templates of the first body segment, of the further ones and of the tail. Settings.
  const engine::Template* Body1 = nullptr;
  const engine::Template* Body2 = nullptr;
  const engine::Template* Tail = nullptr;
  /// The target segment count, head included; never below 0.
  int32_t WormBodySeg2Num = 1;
  /// Spacing between a segment and the one behind it, units.
  float distanceForTwoSeg = 0.3f;
  /// Where the next body segment is attached: the last one in front of the tail, or the head.
  engine::Handle<engine::GameObject> LastSeg;
  engine::Handle<SnakeHeadSegment> snakeHeadSegment;
  engine::Handle<engine::Rigidbody> HeadRigidbody;
  engine::Handle<TouchControlWorm> touchControlWorm;
  /// The joint drive on the manager's own object (the head is registered with it when it starts).
  engine::Handle<engine::agents::JointDrive> m_JdController;

  // The forward drive: speed = 5 + 0.2 n + level bonus (units/s), the level bonus 0.05 L up to level 5.
  static constexpr float kMinSpeedBase = 5.f;
  static constexpr float kMaxSpeedBase = 10.f;
  static constexpr float kSpeedPerSegment = 0.2f;
  static constexpr float kLevelBonusPerLevel = 0.05f;
  static constexpr int kLastBonusLevel = 5;
  // The sideways turn from a drag of d pixels per 1/60 s: (0.25 d + 0.05 d |d|) / 60 units/s, at most 16.
  static constexpr float kTurnLinear = 0.25f;
  static constexpr float kTurnSquare = 0.05f;
  static constexpr float kTurnLimit = 16.f;
  static constexpr float kReferenceFrame = 1.f / 60.f;
  /// The head faces this many degrees of yaw per unit/s of sideways turn.
  static constexpr float kYawPerTurn = 2.f;
  /// Seconds between the dance and the win screen.
  static constexpr float kWinScreenDelay = 1.f;

  /// The forward speed for `n` segments on level `level`, units per second, at any frame rate.
  static float ForwardSpeed(float n, int level);
  /// The sideways turn for a steering value `d` read in a frame of `dt` seconds, units per second.
  static float Turn(float d, float dt);

  /// The per-frame drive and the length keeping; both only in Play.
  void UpdateVelocity();
  void UpdateSegment();
  engine::GameObject* CreateSeg1(engine::GameObject* lastSeg, const engine::Template* t, int indexTag, float xDegreeAdjust);
  engine::GameObject* CreateSeg2(engine::GameObject* lastSeg, const engine::Template* t, int indexTag, float xDegreeAdjust);
  void ResetTail(engine::GameObject* seg, int tailIndexTag);
  void ResetTailDelete(engine::GameObject* seg, int tailIndexTag);
  /// The segments: the BodySeg2 of each active child of WormBase, in order (segments are spawned there).
  std::vector<BodySeg2*> GetBodySeg2List();
  /// The segment to remove next: none below 4 segments; else the non-tail one with the highest tag.
  static BodySeg2* GetMaxBodySeg2(const std::vector<BodySeg2*>& list);
  /// Among segments with a flight target, the one with the highest tag above 0 (first on a tie).
  static BodySeg2* GetMaxFlyBodySeg2(const std::vector<BodySeg2*>& list);
  /// The last segment in list order with this tag, or none.
  static BodySeg2* GetBodySeg2ByTag(const std::vector<BodySeg2*>& list, int tag);
  /// A new attempt: the head alone at its start pose, at rest, its flight over, target 1, no drag.
  void Init();
  /// Destroys every segment but the head (gone at the end of the frame).
  void DeleteAllSegment();

  void awake() override;
  void start() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  void grow(int count, const std::vector<BodySeg2*>& list);
  void shrink(int count, const std::vector<BodySeg2*>& list);
  void removeOne(const std::vector<BodySeg2*>& list);
  void followWin();
  TailSegment* tail() const;
  engine::SequenceId winScreen_ = 0;
  bool headStopped_ = false;
};
