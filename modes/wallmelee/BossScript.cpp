#include "modes/wallmelee/BossScript.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "modes/wallmelee/AttackedObject.h"

BossScript* BossScript::singleston = nullptr;

void BossScript::start() {
  oriPosition = transform().position();
  oriRotation = transform().rotation();
  attackedObject = gameObject().getComponent<AttackedObject>();
  rigi = gameObject().getComponent<engine::Rigidbody>();
  singleston = this;
  started_ = true;
}

void BossScript::onDestroy() {
  if (singleston == this) singleston = nullptr;
}

void BossScript::ResetGame() {
  if (engine::Rigidbody* body = rigi.get()) {
    body->setVelocity(engine::Vec3(0.f));
    body->setAngularVelocity(engine::Vec3(0.f));
  }
  // Before it started it still stands where it was placed.
  if (started_) transform().setPositionAndRotation(oriPosition, oriRotation);
  SetIdle(false);
  if (AttackedObject* a = attackedObject.get()) a->ifAttacked = false;
  ifColliceWinFlat = false;
}

void BossScript::SetIdle(bool value) {
  if (auto* a = gameObject().getComponent<engine::Animator>()) a->setBool("Idle", value);
}
