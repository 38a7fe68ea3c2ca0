/*
 * Looks up a character's rigid body, animator and block field once, and hands them out through
 * handles that may be empty. The gait methods all go through setBool and getBool, which do nothing
 * or answer false without an animator, so a character lacking one can still call them. Walking and
 * Drunk exclude each other; Run is independent of both.
 */
#include "modes/blockstack/PlayerPub.h"

#include "core/GameStatusManager.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "modes/blockstack/CreateTetrisBlock.h"

bool PlayerPub::IfPlay() const { return GameStatusManager::singleton && GameStatusManager::singleton->IfPlay(); }

void PlayerPub::SetupPlayerPub() {
  rgb = gameObject().getComponent<engine::Rigidbody>();
  ani = gameObject().getComponent<engine::Animator>();
  createTetrisBlock = gameObject().getComponentInParent<CreateTetrisBlock>();
}

engine::Rigidbody* PlayerPub::GetRigidbodyk() const { return rgb.get(); }
engine::Animator* PlayerPub::GetAnimator() const { return ani.get(); }
CreateTetrisBlock* PlayerPub::GetCreateTetrisBlock() const { return createTetrisBlock.get(); }
void PlayerPub::SetCreateTetrisBlock(CreateTetrisBlock* field) { createTetrisBlock = field; }

void PlayerPub::setBool(const char* name, bool value) {
  if (engine::Animator* a = ani.get()) a->setBool(name, value);
}

bool PlayerPub::getBool(const char* name) const {
  const engine::Animator* a = ani.get();
  return a && a->getBool(name);
}

// Safe to call every frame, since the parameter is written only while it is still off.
void PlayerPub::SetRunning() {
  if (!getBool("Run")) setBool("Run", true);
}

void PlayerPub::StopRunning() { setBool("Run", false); }

void PlayerPub::SetWalking() {
  if (getBool("Walking")) return;
  setBool("Walking", true);
  StopDrunk();
}

void PlayerPub::StopWalking() { setBool("Walking", false); }

void PlayerPub::SetDrunk() {
  if (getBool("Drunk")) return;
  // StopWalking only clears its own flag, so the two gaits cannot call each other in a loop.
  StopWalking();
  setBool("Drunk", true);
}

void PlayerPub::StopDrunk() { setBool("Drunk", false); }
