/*
 * Follows a knocked boss through two stages, first waiting to see it move and then waiting for it
 * to rest, and finally calls WinPassDeal on the scene's fighters. Knocked arms the test,
 * lateUpdate moves it on by at most one stage a frame, and ResetGame disarms it.
 */
#include "modes/wallmelee/BossScript.h"

#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "modes/wallmelee/AttackedObject.h"
#include "modes/wallmelee/RodBeatAcard.h"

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
  // Cleared only while it still points here, so another boss that has since started stays
  // registered.
  if (singleston == this) singleston = nullptr;
}

void BossScript::ResetGame() {
  if (engine::Rigidbody* body = rigi.get()) {
    body->setVelocity(engine::Vec3(0.f));
    body->setAngularVelocity(engine::Vec3(0.f));
    if (started_) {
      body->setPosition(oriPosition);
      body->setRotation(oriRotation);
    }
  }
  // Before it started it still stands where it was placed.
  if (started_) transform().setPositionAndRotation(oriPosition, oriRotation);
  SetIdle(false);
  if (AttackedObject* a = attackedObject.get()) a->ifAttacked = false;
  ifColliceWinFlat = false;
  knocked_ = flown_ = false;
}

void BossScript::SetIdle(bool value) {
  if (auto* a = gameObject().getComponent<engine::Animator>()) a->setBool("Idle", value);
}

void BossScript::Knocked() {
  knocked_ = true;
  flown_ = false;
  knockedAt_ = scene().clock().time();
}

float BossScript::LocalForward() const {
  const engine::Transform* parent = transform().parent();
  const engine::Vec3 p = transform().position();
  if (!parent) return p.z;
  // For a parent at z = 10 facing -z and a boss at z = 12, this gives -2.
  return glm::dot(p - parent->position(), parent->forward());
}

void BossScript::lateUpdate() {
  GameStatusManager* gsm = GameStatusManager::singleton;
  if (!gsm || gsm->gameState != GameState::Win || !knocked_) return;
  engine::Rigidbody* body = rigi.get();
  // Measured along the world's forward axis, so sideways or falling motion alone counts as no
  // speed.
  const float forwardSpeed = body ? glm::dot(body->velocity(), engine::kForward) : 0.f;
  if (!flown_) {
    // Without a body there is no speed to read, so the boss counts as moved at once. The return
    // leaves the rest test to a later frame.
    flown_ = forwardSpeed > kRestSpeed || !body || scene().clock().time() - knockedAt_ >= kStuckTime;
    return;
  }
  // A boss knocked off the end of the tower never comes to rest: once it has fallen below the
  // course it counts as resting where it fell.
  const bool fallen = transform().position().y < kFallenHeight;
  if (forwardSpeed > kRestSpeed && !fallen) return;
  // Disarmed before the calls, so one knock ends the win once. flown_ stays set until the next
  // knock or reset.
  knocked_ = false;
  for (RodBeatAcard* fighter : scene().findObjectsOfType<RodBeatAcard>()) fighter->WinPassDeal();
}
