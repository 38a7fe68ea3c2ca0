/*
 * Turns the steering values into one camera-relative move per physics step and hands it to the
 * character found in start. Jump presses are gathered per frame in update and spent by the next
 * fixedUpdate.
 */
#include "modes/learned/TorchRunnerAiPersonControl.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "modes/learned/TorchRunnerAiCharacter.h"

void TorchRunnerAiPersonControl::start() {
  if (engine::Camera* cam = engine::Camera::main(scene())) {
    m_Cam = &cam->gameObject();
  } else {
    engine::log::info(
        "Warning: no main camera found. Third person character needs a Camera tagged \"MainCamera\", for "
        "camera-relative controls.");
  }
  m_Character = gameObject().getComponent<TorchRunnerAiCharacter>();
}

void TorchRunnerAiPersonControl::update() {
  // A press is reported for one frame only, so it is latched until a physics step takes it.
  if (!m_Jump) m_Jump = scene().input().buttonDown("Jump");
}

void TorchRunnerAiPersonControl::fixedUpdate() {
  if (ifDie) h = v = 0.f;
  const bool crouch = scene().input().key("C");
  if (engine::GameObject* cam = m_Cam.get()) {
    const engine::Vec3 f = cam->transform().forward();
    const engine::Vec3 flat(f.x, 0.f, f.z);
    // A forward of (0, -0.6, 0.8) flattens to (0, 0, 1); looking straight down leaves zero length,
    // which cannot be normalized.
    m_CamForward = glm::length(flat) > 1e-6f ? glm::normalize(flat) : engine::kForward;
    m_Move = v * m_CamForward + h * cam->transform().right();
  } else {
    m_Move = v * engine::kForward + h * engine::kRight;
  }
  if (TorchRunnerAiCharacter* c = m_Character.get()) c->Move(m_Move, crouch, m_Jump);
  m_Jump = false;
}

void TorchRunnerAiPersonControl::DieAi() {
  ifDie = true;
  if (auto* body = gameObject().getComponent<engine::Rigidbody>())
    body->addForce(engine::Vec3(0.f, 0.f, -kDiePush), engine::ForceMode::Force);
  scene().destroy(&gameObject(), kDieRemoval);
}
