#pragma once
// What leads a learned runner: the hero it runs for (position and velocity, as the runner's agent
// observes them) and the runner's own way back to where it started. The rod-beat runner's scripted
// brain provides it; the learned agent and the chasers find it on the runner through this base.

#include "engine/Component.h"
#include "engine/Math.h"

class RunnerLead : public engine::Component {
 public:
  /// The hero's world position.
  virtual engine::Vec3 GetPlayerVector3() const = 0;
  /// The hero's body velocity.
  virtual engine::Vec3 GetPlayerSpeedVector3() const = 0;
  /// Puts the runner back where the lead found it at start.
  virtual void Reset() = 0;
};
