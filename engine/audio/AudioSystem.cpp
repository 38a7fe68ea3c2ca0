/*
 * Tracks a scene's sources through handles, turns their settings into a gain for the mixer, and
 * moves their sounds along the frame clock. A source registers with add() and fills its own
 * playing_ list; the code here walks those lists to pause, resume, stop and expire sounds.
 * Position and expiry come from the clock, not from the mixer, so they need no mixer. A handle
 * whose source is gone reads as null and is dropped at the end of afterLateUpdate().
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"

namespace engine {

AudioSystem::~AudioSystem() {
  // A connected mixer must still exist at this point, since it gets a stop for each sound left.
  if (!mixer_) return;
  for (const auto& h : sources_)
    if (AudioSource* s = h.get())
      for (const auto& p : s->playing_) mixer_->stop(p.voice);
}

void AudioSystem::add(AudioSource* s) { sources_.emplace_back(s); }

void AudioSystem::connect(Mixer* mixer) {
  if (mixer == mixer_) return;
  for (const auto& h : sources_)  // sounds started before stay where they were
    if (AudioSource* s = h.get())
      for (auto& p : s->playing_) {
        if (mixer_) mixer_->stop(p.voice);
        // Ids belong to the mixer that gave them out. With 0, later mixer calls for this sound do
        // nothing, while its position keeps advancing.
        p.voice = 0;
      }
  mixer_ = mixer;
}

void AudioSystem::setMasterVolume(float v) { master_ = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

void AudioSystem::pauseAll() {
  if (paused_) return;
  paused_ = true;
  if (!mixer_) return;
  for (const auto& h : sources_)
    if (AudioSource* s = h.get())
      for (const auto& p : s->playing_) mixer_->setPaused(p.voice, true);
}

void AudioSystem::resumeAll() {
  if (!paused_) return;
  paused_ = false;
  if (!mixer_) return;
  for (const auto& h : sources_)
    if (AudioSource* s = h.get())
      for (const auto& p : s->playing_) mixer_->setPaused(p.voice, false);
}

float AudioSystem::gainOf(const AudioSource& s, float volumeScale) const {
  if (muted_ || s.mute) return 0.f;
  const float v = std::isfinite(s.volume) ? std::clamp(s.volume, 0.f, 1.f) : 0.f;
  // volumeScale is not clamped here: volume 0.5, scale 3 and master 0.5 give 0.75.
  return v * volumeScale * master_;
}

void AudioSystem::record(const AudioSource& s, const std::string& clip, float volume, bool oneShot) {
  PlayRecord r{scene().clock().time(), s.gameObject().name(), clip, volume, oneShot};
  if (onPlay) onPlay(r);
  log_.push_back(std::move(r));
  if (log_.size() > kLogSize) log_.pop_front();
}

int AudioSystem::playingSources() const {
  int n = 0;
  for (const auto& h : sources_)
    if (AudioSource* s = h.get(); s && s->isPlaying()) ++n;
  return n;
}

void AudioSystem::afterLateUpdate(float) {
  // While paused the loop still runs with a zero step, so positions hold but gain changes go
  // through.
  const float dt = paused_ ? 0.f : scene().clock().unscaledDeltaTime();
  bool gone = false;
  for (const auto& h : sources_) {
    AudioSource* s = h.get();
    if (!s) {
      gone = true;
      continue;
    }
    auto& list = s->playing_;
    for (auto it = list.begin(); it != list.end();) {
      const float length = it->clip->length();
      it->position += dt;
      if (it->position >= length) {
        if (!it->loop) {  // the mixer's voice ends by itself
          it = list.erase(it);
          continue;
        }
        // Keeps the overshoot so the loop stays in time: length 2 and position 2.5 give 0.5. A
        // zero length would make fmod return NaN.
        it->position = length > 0.f ? std::fmod(it->position, length) : 0.f;
      }
      const float g = gainOf(*s, it->volumeScale);
      if (g != it->postedGain) {
        it->postedGain = g;
        if (mixer_) mixer_->setVolume(it->voice, g);
      }
      ++it;
    }
  }
  if (gone)
    sources_.erase(std::remove_if(sources_.begin(), sources_.end(), [](const Handle<AudioSource>& h) { return !h; }),
                   sources_.end());
}

}  // namespace engine
