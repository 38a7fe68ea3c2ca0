/*
 * Keeps the list of sounds one source has started and passes each start and stop on to the mixer,
 * if one is connected. play() and playOneShot() both end in start(), which adds an entry to
 * playing_ and has the AudioSystem log it. Entries that run out are removed by
 * AudioSystem::afterLateUpdate(), which edits the same list. awake() has to come first: while
 * system_ is null, start() does nothing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioSource::awake() {
  system_ = &scene().system<AudioSystem>();
  system_->add(this);
}

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

void AudioSource::play() {
  // Cut off the previous sound of the clip channel; one-shots keep playing.
  for (auto it = playing_.begin(); it != playing_.end();) {
    if (it->oneShot) {
      ++it;
      continue;
    }
    if (system_ && system_->mixer()) system_->mixer()->stop(it->voice);
    it = playing_.erase(it);
  }
  start(clip, 1.f, loop, false);
}

void AudioSource::playOneShot(ClipPtr c, float volumeScale) { start(std::move(c), volumeScale, false, true); }

void AudioSource::start(ClipPtr c, float volumeScale, bool looping, bool oneShot) {
  if (!c || c->samples.empty() || !system_ || !isActiveAndEnabled()) return;
  if (!std::isfinite(volumeScale)) volumeScale = 0.f;
  Playing p;
  // Copied, not moved: c is still needed below for the mixer and the name.
  p.clip = c;
  p.volumeScale = volumeScale;
  p.loop = looping;
  p.oneShot = oneShot;
  p.postedGain = system_->gainOf(*this, volumeScale);
  if (Mixer* m = system_->mixer()) {
    p.voice = m->play(c, p.postedGain, looping);
    // A new voice starts unpaused in the mixer, so one begun while the scene is paused must be
    // held right away.
    if (system_->paused()) m->setPaused(p.voice, true);
  }
  playing_.push_back(std::move(p));
  ++playCount_;
  played_.push_back(c->name);
  if (played_.size() > kHistory) played_.erase(played_.begin());
  system_->record(*this, c->name, volume * volumeScale, oneShot);
}

void AudioSource::stop() {
  if (system_ && system_->mixer())
    for (const Playing& p : playing_) system_->mixer()->stop(p.voice);
  playing_.clear();
}

float AudioSource::time() const {
  for (const Playing& p : playing_)
    if (!p.oneShot) return p.position;
  return 0.f;
}

}  // namespace engine
