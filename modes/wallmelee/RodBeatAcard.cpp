#include "modes/wallmelee/RodBeatAcard.h"

#include <string>

#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "modes/wallmelee/BossScript.h"

void RodBeatAcard::awake() {
  oriPosition = transform().position();
  oriQuaternion = transform().rotation();
  animator_ = gameObject().getComponent<engine::Animator>();
  body_ = gameObject().getComponent<engine::Rigidbody>();
}

engine::Animator* RodBeatAcard::animator() const { return animator_.get(); }

void RodBeatAcard::update() {
  if (GameStatusManager::singleton && GameStatusManager::singleton->gameState == GameState::Play) {
    SetRunning();
  } else {
    StopRunning();
  }
  if (engine::Rigidbody* body = body_.get(); body && tf) body->setCenterOfMass(tf->transform().localPosition());
}

void RodBeatAcard::setBool(const char* name, bool value) {
  if (engine::Animator* a = animator_.get()) a->setBool(name, value);
}

bool RodBeatAcard::getBool(const char* name) const {
  const engine::Animator* a = animator_.get();
  return a && a->getBool(name);
}

void RodBeatAcard::SetRunning() {
  if (!getBool("Run")) setBool("Run", true);
}
void RodBeatAcard::StopRunning() { setBool("Run", false); }
void RodBeatAcard::SetWalking() {
  if (getBool("Walking")) return;
  setBool("Walking", true);
  StopDrunk();
}
void RodBeatAcard::StopWalking() { setBool("Walking", false); }
void RodBeatAcard::SetDrunk() {
  if (getBool("Drunk")) return;
  StopWalking();
  setBool("Drunk", true);
}
void RodBeatAcard::StopDrunk() { setBool("Drunk", false); }
void RodBeatAcard::SetAttack() {
  if (getBool("Attack")) return;
  setBool("Attack", true);
  StopDrunk();
}
void RodBeatAcard::SetIfWin(bool ifwin) { setBool("IfWin", ifwin); }
void RodBeatAcard::SetBoolDie() { setBool("Die", true); }

void RodBeatAcard::Reset() {
  // A death still counting down belongs to the course being left.
  stopAllSequences();
  transform().setPositionAndRotation(oriPosition, oriQuaternion);
  if (engine::Rigidbody* body = body_.get()) {
    body->setVelocity(engine::Vec3(0.f));
    body->setAngularVelocity(engine::Vec3(0.f));
  }
  SetIfWin(false);
  setBool("Die", false);
  if (BossScript::singleston) BossScript::singleston->ResetGame();
}

void RodBeatAcard::StartDelayDie(float delyTime) { startSequence(DelayDie(delyTime)); }

engine::Sequence RodBeatAcard::DelayDie(float delyTime) {
  engine::Sequence death;
  death.wait(delyTime).then([this] { Die(); });
  return death;
}

void RodBeatAcard::Die() {
  const int level = LevelManager::singleston ? LevelManager::singleston->leveNum() : 1;
  scene().analytics().levelFinished(false, kLostScore, std::to_string(level));
  if (GameStatusManager* gsm = GameStatusManager::singleton) {
    gsm->gameState = GameState::Lost;
    gsm->StopGame();
  }
  if (!getBool("Die")) setBool("Die", true);
}
