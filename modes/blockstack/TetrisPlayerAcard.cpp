/*
 * Drives a field character through a level: the start pose is recorded on creation, the run flag
 * follows the game state each frame, and WinPassDeal branches on IfAi. Both kinds of win share one
 * celebration, limited by a timer and followed by a delayed sound. Reset undoes all of this, so it
 * must also cancel the pending sound and reopen the timer.
 */
#include "modes/blockstack/TetrisPlayerAcard.h"

#include "core/AudioManager.h"
#include "core/EndSHowUi.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "modes/pushbounce/ParticleRandomPosition.h"

void TetrisPlayerAcard::awake() {
  oriPosition = transform().position();
  oriRotation_ = transform().rotation();
  SetupPlayerPub();
}

void TetrisPlayerAcard::update() {
  if (IfPlay()) {
    SetRunning();
  } else {
    StopRunning();
  }
  engine::Rigidbody* body = rgb.get();
  // Reapplied each frame, so the centre of mass follows the marker if it moves.
  if (engine::GameObject* marker = tf.get(); body && marker) body->setCenterOfMass(marker->transform().localPosition());
}

void TetrisPlayerAcard::SetIfWin(bool ifwin) { setBool("IfWin", ifwin); }

void TetrisPlayerAcard::PlayConfettiCelebration() {
  const float now = scene().clock().time();
  if (now < celeRepeatDelayTime) return;
  // A celebration at time 10 blocks further ones until 11.5.
  celeRepeatDelayTime = now + kCelebrationGap;
  if (engine::ParticleSystem* c = confettiCelebration.get()) c->play();
  if (engine::ParticleSystem* f = bouncyFireworks.get()) {
    // Set before play, so the fireworks start from the character's present place.
    if (auto* jitter = f->gameObject().getComponent<ParticleRandomPosition>()) jitter->oriPosition = transform().position();
    f->play();
  }
  if (AudioManager::singleton) AudioManager::singleton->PlayVictory();
  PlayFireWorks(kFireWorksDelay);
}

void TetrisPlayerAcard::PlayFireWorks(float time) {
  // At most one fireworks sound is pending; a new request replaces the old one and restarts the
  // wait.
  stopSequence(fireWorks_);
  fireWorks_ = startSequence(engine::Sequence().wait(time).then([this] {
    // The sequence has run out, so its id is dropped and a later stop cannot refer to it.
    fireWorks_ = 0;
    if (AudioManager::singleton) AudioManager::singleton->PlayFireWorks();
  }));
}

void TetrisPlayerAcard::StopConfettiCelebration() {
  if (engine::ParticleSystem* c = confettiCelebration.get()) c->stop();
  if (engine::ParticleSystem* f = bouncyFireworks.get()) f->stop();
  if (AudioManager::singleton) AudioManager::singleton->Stop();
}

void TetrisPlayerAcard::Reset() {
  // The last attempt's fireworks sound must not play into the next one and lock the cues again.
  stopSequence(fireWorks_);
  fireWorks_ = 0;
  if (engine::Rigidbody* body = rgb.get()) {
    body->setVelocity(engine::Vec3(0.f));
    body->setAngularVelocity(engine::Vec3(0.f));
    body->setPosition(oriPosition);
    body->setRotation(oriRotation_);
  }
  // The transform is set as well as the body, which also covers a character without a rigid body.
  transform().setPositionAndRotation(oriPosition, oriRotation_);
  SetIfWin(false);
  StopRunning();
  StopWalking();
  StopDrunk();
  StopConfettiCelebration();
  // Stopping only ends emission; clearing removes the particles still in the air.
  if (engine::ParticleSystem* c = confettiCelebration.get()) c->clear();
  if (engine::ParticleSystem* f = bouncyFireworks.get()) f->clear();
  // Lets a win soon after the reset celebrate, even within 1.5 s of the last one.
  celeRepeatDelayTime = -99.f;
}

void TetrisPlayerAcard::WinPassDeal() {
  if (IfAi) {
    AiWinPass();
  } else {
    PlayerWinPass();
  }
}

void TetrisPlayerAcard::AiWinPass() {
  SetIfWin(true);
  StopWalking();
  PlayConfettiCelebration();
}

void TetrisPlayerAcard::PlayerWinPass() {
  // One win per level: the first call leaves Play, so a second trigger or call does nothing.
  if (!IfPlay()) return;
  if (EndSHowUi::singleton) EndSHowUi::singleton->WinSHow();
  // The manager is known to exist here, because IfPlay is false without one.
  GameStatusManager::singleton->gameState = GameState::WinPass;
  if (LevelManager::singleston) LevelManager::singleston->levelAddOne();
  SetIfWin(true);
  StopWalking();
  PlayConfettiCelebration();
}
