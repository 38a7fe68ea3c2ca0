#pragma once
// Registers a four-segment worm with its joint drive when it starts, so that an agent can read the
// segments' bodies, joints and start poses back. The worm of the game's scene does not carry one.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
namespace agents {
class JointDrive;
}
}  // namespace engine

class WormAgentMe : public engine::Component {
 public:
  engine::Handle<engine::GameObject> bodySegment0, bodySegment1, bodySegment2, bodySegment3;
  /// The joint drive on its own object, found when created.
  engine::Handle<engine::agents::JointDrive> m_JdController;
  // Kept for an agent; the worm mode never reads them.
  engine::Vec3 m_DirToTarget{0.f};
  float m_MovingTowardsDot = 0.f;
  float m_FacingDot = 0.f;
  float rewardMovingTowardsTarget = 0.f;
  float rewardFacingTarget = 0.f;
  float rewardUseTimePenalty = 0.f;

  void awake() override;
  void start() override;
};
