/*
 * Feeds ThirdPersonCharacter one move per physics step, chosen from the game state, the animator's
 * "IfWin" flag and the bounce sensor. Step jumps, bounce jumps and knock-backs bypass that move
 * and go straight to the character's own methods.
 */
#include "race/ThirdPersonUserControl.h"

#include "core/GameStatusManager.h"
#include "drawing/MouseDraw.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "modes/pushbounce/PlayerBounce.h"
#include "race/ThirdPersonCharacter.h"

void ThirdPersonUserControl::awake() { playerBounce = gameObject().getComponent<PlayerBounce>(); }

void ThirdPersonUserControl::start() { m_Character = gameObject().getComponent<ThirdPersonCharacter>(); }

void ThirdPersonUserControl::fixedUpdate() {
  if (!m_Character) return;
  const bool playing = GameStatusManager::singleton && GameStatusManager::singleton->IfPlay();
  const bool won = m_Character->m_Animator && m_Character->m_Animator->getBool("IfWin");
  if (playing && !won) {
    const engine::Vec3 forward = glm::normalize(transform().forward());
    if (playerBounce && playerBounce->BounceFlag) {
      m_Jump = true;
      m_Move = -forward;
    } else {
      m_Move = forward;
    }
  } else {
    // The zero move is still passed on, because Move also refreshes the ground check and the
    // animator parameters.
    m_Move = engine::Vec3(0.f);
  }
  m_Character->Move(m_Move, false, m_Jump);
  // A request lasts one physics step; Move itself ignores the flag.
  m_Jump = false;
}

void ThirdPersonUserControl::StepJump() {
  if (m_Character) m_Character->StepJump();
}

void ThirdPersonUserControl::ForceBounceJump() {
  // Only the racer tagged "Player" clears the drawn steps, so an opponent's bounce leaves them
  // alone.
  if (gameObject().compareTag("Player") && MouseDraw::singleTon) MouseDraw::singleTon->ClearStair();
  if (m_Character) m_Character->ForceBounceJump(m_Character->m_JumpPower);
}

void ThirdPersonUserControl::AddFoceAdjustCheckDistane() {
  if (m_Character) m_Character->AddFoceAdjustCheckDistane();
}
