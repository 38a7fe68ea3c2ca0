#include "modes/learned/TorchRunnerAiPersonControl.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "modes/learned/TorchRunnerAiCharacter.h"

void TorchRunnerAiPersonControl::start() {
  m_Cam = scene().findWithTag("MainCamera");
  m_Character = gameObject().getComponent<TorchRunnerAiCharacter>();
}

void TorchRunnerAiPersonControl::fixedUpdate() {
  if (ifDie) h = v = 0.f;
  // World axes always: a policy's moves mean the same under any view, and a camera looking
  // straight down leaves nothing to normalise.
  m_Move = v * m_CamForward + h * engine::kRight;
  if (m_Character) m_Character->Move(m_Move, crouch, m_Jump);
  m_Jump = false;
}

void TorchRunnerAiPersonControl::DieAi() {
  if (ifDie) return;
  ifDie = true;
  if (auto* body = gameObject().getComponent<engine::Rigidbody>())
    body->addForce(engine::Vec3(0.f, 0.f, -kDiePush), engine::ForceMode::Force);
  scene().destroy(&gameObject(), kDieRemoveDelay);
}
