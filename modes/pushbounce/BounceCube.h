#pragma once
// A loose cube of the bounce-cube runner (or a bomb). It starts at the top of the screen with a push
// sideways and a spin, stays in the character's plane as the character runs, bounces off the screen's
// sides and top, and falls. Touching the character or a caught cube (both tagged "Player") while the
// level is played catches it: a cube slides in under the character and lifts it one step; a bomb
// takes the top cube away. The ground destroys it in any state, and so does falling 5 below the
// ground it has missed.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Rigidbody;
class FixedJoint;
struct Template;
}  // namespace engine
class CubePlayerAcard;
class PlayerParent;

class BounceCube : public engine::Component {
 public:
  /// Height of one cube of the column, world units; also the runner's margin to either side wall.
  static constexpr float upDistance = 1.6f;
  /// A loose cube this far below `groundHeight` is destroyed.
  static constexpr float kBelowGround = 5.f;

  /// The loose object is a bomb. Setting.
  bool ifBomb = false;
  /// The burst spawned where a bomb is caught. Setting.
  const engine::Template* bombParticle = nullptr;
  /// Height of the course's ground surface. Setting.
  float groundHeight = 0.f;
  /// The object's own body, looked up at start.
  engine::Handle<engine::Rigidbody> rgb;
  /// The largest vertical speed Rebound has seen.
  float maxSpeedy = 1.5f;
  /// Looked up at start: the PlayerParent among the descendants of the cube's parent, and the
  /// character below it.
  engine::Handle<PlayerParent> playerParent;
  engine::Handle<CubePlayerAcard> cubePlayerAcard;
  /// Caught (or its catch tried).
  bool ifCollider = false;

  /// Catches the cube into the column (a bomb: BombObj).
  void GetCube();
  /// Catches a bomb: the top cube goes, the character drops one step; with no cube left under the
  /// top one the run is lost.
  void BombObj();
  /// Destroys the loose cube.
  void Blast();
  /// Keeps the largest upward speed seen (nothing calls it).
  void Rebound();
  /// The object's fixed joint, added when missing (nothing calls it).
  engine::FixedJoint* AddOrGetFixedJoint();

  void start() override;
  void update() override;
  void lateUpdate() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void onCollisionStay(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  void FindPlayer();
  /// The screen-edge bounce of one frame.
  void KeepOnScreen();
};
