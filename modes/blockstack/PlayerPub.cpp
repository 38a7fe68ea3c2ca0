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
