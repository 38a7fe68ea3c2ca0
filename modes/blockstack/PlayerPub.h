#pragma once
// The common base of the game's stand-alone characters (the block-stack character, and the rod-beat
// fighter and the cube runner's centre to come): it holds the character's rigid body, its animation
// controller and, where the character stands in a block field, that field; and it answers whether the
// game is being played.
//
// It does no work of any mode. A derived character runs `SetupPlayerPub` from its own `awake`:
//
//   void MyCharacter::awake() { ...own set-up...; SetupPlayerPub(); }
//
// `createTetrisBlock` stays none for characters outside the block-stack mode; nothing here reads it.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine
class CreateTetrisBlock;

class PlayerPub : public engine::Component {
 public:
  /// The block field among the character's ancestors, or none (characters of other modes).
  engine::Handle<CreateTetrisBlock> createTetrisBlock;
  /// The rigid body on the character's own object.
  engine::Handle<engine::Rigidbody> rgb;
  /// The animation controller on the character's own object.
  engine::Handle<engine::Animator> ani;

  engine::Rigidbody* GetRigidbodyk() const;
  engine::Animator* GetAnimator() const;
  CreateTetrisBlock* GetCreateTetrisBlock() const;
  void SetCreateTetrisBlock(CreateTetrisBlock* field);

  /// The game state is Play (GameStatusManager::IfPlay; false without a manager).
  bool IfPlay() const;

  // Gait on the animation controller's parameters, the same for every character.
  void SetRunning();
  void StopRunning();
  /// Walking on, drunk off (nothing when already walking).
  void SetWalking();
  void StopWalking();
  /// Walking off, drunk on (nothing when already drunk).
  void SetDrunk();
  void StopDrunk();

 protected:
  /// The set-up step: fetches `rgb` and `ani` from the character's own object and
  /// `createTetrisBlock` from its ancestors.
  void SetupPlayerPub();
  /// One parameter of the animation controller (nothing, or false, without one).
  void setBool(const char* name, bool value);
  bool getBool(const char* name) const;
};
