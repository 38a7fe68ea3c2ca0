#include "core/AudioManager.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

AudioManager* AudioManager::singleton = nullptr;

void AudioManager::awake() {
  singleton = this;
  audioSource = gameObject().getComponent<engine::AudioSource>();
  if (audioSource) audioSource->playOnAwake = false;
}

void AudioManager::onDestroy() {
  if (singleton == this) singleton = nullptr;
}

void AudioManager::play(const engine::ClipPtr& clip) {
  if (!audioSource || !clip) return;
  ++cuesPlayed_;
  lastCue_ = clip->name;
  audioSource->clip = clip;
  audioSource->play();
}

void AudioManager::PlayshortWood() {
  if (playWin) return;
  const float now = scene().clock().time();
  if (!(now > rootTime)) return;
  rootTime = now + kWoodGap;
  play(shortWood);
}

void AudioManager::PlayVictory() {
  playWin = true;
  play(victoryCl);
}

void AudioManager::PlayFireWorks() {
  playWin = true;
  play(fireworks);
}

void AudioManager::PlayShotJump() {
  if (!playWin) play(shotJump);
}
void AudioManager::PlayCollider() {
  if (!playWin) play(colliderWals);
}
void AudioManager::PlayKickBall() {
  if (!playWin) play(kickBall);
}
void AudioManager::PlayKnock() {
  if (!playWin) play(knock);
}
void AudioManager::PlayBulletCollet() {
  if (!playWin) play(bulletsCollect);
}

void AudioManager::Stop() { playWin = false; }
