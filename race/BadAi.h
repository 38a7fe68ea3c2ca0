#pragma once
// A chaser on the rod-beat stage: a red runner that picks one of the friendly runners at random,
// faces it (turning about the vertical only), runs toward it along the track, the faster the farther
// (0.1 x distance squared, at most 10), and knocks out any computer runner it bumps into. Without a
// target it never moves by itself; when its target is gone it stops.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}
class TorchAiAgent;
class TorchRunnerAiPersonControl;
class TorchRunnerAiCharacter;

class BadAi : public engine::Component {
 public:
  /// Speed multiplier per squared unit of distance to the target.
  static constexpr float kSpeedPerSquaredUnit = 0.1f;
  /// The speed multiplier never goes above this.
  static constexpr float kMaxSpeedMultiplier = 10.f;

  /// The player's fighter (the first "Player" of this object's stage).
  engine::Handle<engine::GameObject> playerRodBeatAcard;
  float distancePlayer = 0.f;
  TorchAiAgent* torchAiAgent = nullptr;
  engine::Vec3 oriPosition{0.f};
  TorchRunnerAiPersonControl* torchRunnerAiPersonControl = nullptr;
  TorchRunnerAiCharacter* torchRunnerAiCharacter = nullptr;
  /// The runner being chased.
  engine::Handle<engine::GameObject> target;

  engine::Vec3 GetPlayerVector3() const;
  engine::Vec3 GetPlayerSpeedVector3() const;
  /// Back to where it started.
  void Reset();

  void start() override;
  void update() override;
  void onCollisionEnter(const engine::Collision& other) override;

 private:
  bool chasing_ = false;  // had a target at some point
};
