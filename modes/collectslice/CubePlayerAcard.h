#pragma once
// The cube runner's character: it runs forward once the level has started (moved by the runner's
// controller, CubeCollectControl), is steered sideways between two side walls, loses when it runs
// into a "Wall" or falls far below the course, and wins at the finish line (EndLineTrigger calls
// WinDeal). It lives as the child "CuteCollectPlayer" of the controller's Player object.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
}  // namespace engine

class CubePlayerAcard : public engine::Component {
 public:
  /// Played when the run is won. Setting.
  engine::Handle<engine::ParticleSystem> celeSystem;
  /// The course's side walls; only their x positions are used. Settings.
  engine::Handle<engine::GameObject> leftWall;
  engine::Handle<engine::GameObject> rightWall;
  /// The object's own animation controller, looked up when the object is created.
  engine::Handle<engine::Animator> ani;

  /// The character is lost when it is this low, world units.
  static constexpr float kFallY = -100.f;

  /// The runner's win at the finish line: the common win, then the celebration effect.
  virtual void WinDeal();
  /// Character x - left wall x (0 without a wall).
  float GetDistanceLeftWallX() const;
  /// Character x - right wall x (0 without a wall).
  float GetDistanceRightWallX() const;
  /// Puts the character at left wall x + 1.6 (y and z unchanged).
  void SetLeftSidePosition();
  /// Puts the character at right wall x - 1.6 (y and z unchanged).
  void SetRightSidePosition();

  void awake() override;
  /// The follow camera takes this character as its target.
  void start() override;
  /// While playing, a fall below kFallY loses the run.
  void update() override;
  /// A "Wall" loses the run, only while the level is played.
  void onCollisionEnter(const engine::Collision& collision) override;

 protected:
  /// The fall rule of the per-frame check.
  void CheckFall();
};
