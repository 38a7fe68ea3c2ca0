/*
 * The public cue methods decide whether a cue may sound, and the private play() does the shared
 * work of swapping the clip, counting and reporting. Cues that respect the lock test playWin
 * before calling it.
 */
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
  // A newer manager may already hold the pointer, which must then stay.
  if (singleton == this) singleton = nullptr;
}

void AudioManager::play(const engine::ClipPtr& clip, const char* cue) {
  // Without a source or clip nothing is counted or reported.
  if (!audioSource || !clip) return;
  ++cuesPlayed_;
  lastCue_ = clip->name;
  audioSource->clip = clip;
  audioSource->play();
  if (onCue) onCue(cue);
}

void AudioManager::PlayshortWood() {
  if (playWin) return;
  const float now = scene().clock().time();
  // Strictly later: after a cue at 1.0 s the next needs a time past 1.2 s.
  if (!(now > rootTime)) return;
  rootTime = now + kWoodGap;
  play(shortWood, "PlayshortWood");
}

void AudioManager::PlayVictory() {
  playWin = true;
  play(victoryCl, "PlayVictory");
}

void AudioManager::PlayFireWorks() {
  playWin = true;
  play(fireworks, "PlayFireWorks");
}

void AudioManager::PlayShotJump() {
  if (!playWin) play(shotJump, "PlayShotJump");
}
void AudioManager::PlayCollider() {
  if (!playWin) play(colliderWals, "PlayCollider");
}
void AudioManager::PlayKickBall() {
  if (!playWin) play(kickBall, "PlayKickBall");
}
void AudioManager::PlayKnock() {
  if (!playWin) play(knock, "PlayKnock");
}
void AudioManager::PlayBulletCollet() {
  if (!playWin) play(bulletsCollect, "PlayBulletCollet");
}

void AudioManager::Stop() { playWin = false; }
