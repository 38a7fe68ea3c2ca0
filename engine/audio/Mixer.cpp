/*
 * Mixes voices into the device's buffer, resampling each clip, fading stopped ones and clamping
 * the sum. Calls that start, stop or change a sound become commands in pending_; mix() swaps that
 * queue with the empty inbox_, applies the commands to voices_ and then renders. Clips of ended
 * voices travel back through the retired_ ring: retire() fills it on the audio thread and
 * collect() empties it at the next post(). Each ring index has one writing thread, which is what
 * lets the ring work without a lock.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float safeVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 4.f) : 0.f; }
}  // namespace

Mixer::Mixer() {
  pending_.reserve(64);
  inbox_.reserve(64);
}

Mixer::~Mixer() = default;

void Mixer::post(Command c) {
  // Runs before the lock is taken, so releasing clips does not make mix() miss the queue.
  collect();
  std::lock_guard<std::mutex> g(lock_);
  // Without a running device nothing drains the queue: past a bound, keep only the stops.
  const bool isStop = c.kind == Command::Kind::Stop || c.kind == Command::Kind::StopAll;
  if (pending_.size() >= kMaxPending && !isStop) return;
  pending_.push_back(std::move(c));
}

Mixer::VoiceId Mixer::play(ClipPtr clip, float volume, bool loop) {
  // mix() relies on these checks: an empty looping clip would wrap by a length of 0, and a rate of
  // 0 or less would never move forward.
  if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
  const VoiceId id = nextId_++;
  post({Command::Kind::Play, id, std::move(clip), safeVolume(volume), loop});
  return id;
}

void Mixer::stop(VoiceId id) {
  if (id) post({Command::Kind::Stop, id, nullptr, 0.f, false});
}

void Mixer::setVolume(VoiceId id, float volume) {
  if (id) post({Command::Kind::Volume, id, nullptr, safeVolume(volume), false});
}

void Mixer::setPaused(VoiceId id, bool paused) {
  if (id) post({paused ? Command::Kind::Pause : Command::Kind::Resume, id, nullptr, 0.f, false});
}

void Mixer::stopAll() { post({Command::Kind::StopAll, 0, nullptr, 0.f, false}); }

void Mixer::setMasterVolume(float v) { master_.store(safeVolume(v)); }

void Mixer::collect() {
  size_t tail = retireTail_.load(std::memory_order_relaxed);
  // Acquire pairs with the release in retire(), so the clip written to a slot is visible before
  // the slot is read.
  const size_t head = retireHead_.load(std::memory_order_acquire);
  while (tail != head) {
    retired_[tail % kRetired].reset();
    ++tail;
  }
  retireTail_.store(tail, std::memory_order_release);
}

void Mixer::retire(ClipPtr& clip) {
  if (!clip) return;
  const size_t head = retireHead_.load(std::memory_order_relaxed);
  const size_t tail = retireTail_.load(std::memory_order_acquire);
  // Both indices only grow, and the remainder picks the slot: 257 lands in slot 1. Their
  // difference is the number of clips waiting, so head 300 and tail 44 mean a full ring.
  if (head - tail < kRetired) {
    retired_[head % kRetired] = std::move(clip);
    retireHead_.store(head + 1, std::memory_order_release);
  } else {
    clip.reset();  // the game thread has not collected for a long while; free it here after all
  }
}

void Mixer::apply(Command& c) {
  auto find = [&](VoiceId id) -> Voice* {
    // With id 0 this finds a free voice. With another id it skips voices that are fading out, so a
    // late volume, pause or second stop cannot disturb the fade.
    for (Voice& v : voices_)
      if (v.id == id && !(id && v.stopping)) return &v;
    return nullptr;
  };
  switch (c.kind) {
    case Command::Kind::Play: {
      Voice* slot = find(0);
      if (!slot) {  // every voice busy: cut off the oldest
        slot = &voices_[0];
        // Ids grow with each play(), so the smallest one is the oldest sound.
        for (Voice& v : voices_)
          if (v.id < slot->id) slot = &v;
        retire(slot->clip);
      }
      slot->id = c.id;
      slot->clip = std::move(c.clip);
      slot->position = 0.0;
      slot->volume = c.volume;
      slot->loop = c.loop;
      slot->paused = false;
      slot->stopping = false;
      slot->fadeLeft = slot->fadeFrames = 0;
      break;
    }
    case Command::Kind::Stop:
      if (Voice* v = find(c.id)) beginFade(*v);
      break;
    case Command::Kind::Volume:
      if (Voice* v = find(c.id)) v->volume = c.volume;
      break;
    case Command::Kind::Pause:
    case Command::Kind::Resume:
      if (Voice* v = find(c.id)) v->paused = c.kind == Command::Kind::Pause;
      break;
    case Command::Kind::StopAll:
      for (Voice& v : voices_)
        if (v.id && !v.stopping) beginFade(v);
      break;
  }
}

void Mixer::beginFade(Voice& v) {
  if (v.paused) {  // a held sound makes no step when it goes
    retire(v.clip);
    v.id = 0;
    v.stopping = false;
    return;
  }
  v.stopping = true;
  // At 48000 Hz this is 192 frames, and mix() scales them from 192/193 down to 1/193. The minimum
  // of 1 keeps the divisor and the fade valid at very low rates. lastRate_ still holds the
  // previous call's rate, because commands are applied before it is updated.
  v.fadeFrames = v.fadeLeft = std::max(1, static_cast<int>(kStopFadeSeconds * lastRate_));
}

void Mixer::mix(float* out, int frames, int channels, int sampleRate) {
  if (!out || frames <= 0 || channels <= 0) return;
  const size_t total = static_cast<size_t>(frames) * static_cast<size_t>(channels);
  std::fill(out, out + total, 0.f);

  {
    std::unique_lock<std::mutex> g(lock_, std::try_to_lock);
    // The swap trades buffers and keeps their capacity, so nothing is allocated here. If the lock
    // is busy, inbox_ is still empty and this block plays on without new commands.
    if (g.owns_lock()) std::swap(pending_, inbox_);
  }
  for (Command& c : inbox_) apply(c);
  inbox_.clear();  // the commands' clips now live in voices (or were null): nothing freed here

  if (sampleRate > 0) lastRate_ = sampleRate;
  if (sampleRate <= 0 || paused_.load(std::memory_order_relaxed)) {
    countVoices();
    return;
  }

  const float master = muted_.load(std::memory_order_relaxed) ? 0.f : master_.load(std::memory_order_relaxed);
  for (Voice& v : voices_) {
    if (!v.id || v.paused) continue;
    const std::vector<float>& s = v.clip->samples;
    const double n = static_cast<double>(s.size());
    // Clip samples per output frame: a 22050 Hz clip on a 44100 Hz device advances 0.5 each frame.
    const double step = static_cast<double>(v.clip->sampleRate) / sampleRate;
    const float gain = v.volume * master;
    double pos = v.position;
    bool ended = false;
    for (int f = 0; f < frames; ++f) {
      if (pos >= n) {
        if (!v.loop) {
          ended = true;
          break;
        }
        // A remainder rather than one subtraction, since a large step can pass a very short clip's
        // end more than once.
        pos = std::fmod(pos, n);
      }
      float fade = 1.f;
      if (v.stopping) {
        if (v.fadeLeft <= 0) {
          ended = true;
          break;
        }
        fade = static_cast<float>(v.fadeLeft--) / static_cast<float>(v.fadeFrames + 1);
      }
      const size_t i = static_cast<size_t>(pos);
      const float frac = static_cast<float>(pos - static_cast<double>(i));
      const float a = s[i];
      // The last sample has no right neighbour: a loop blends into its first sample, a single play
      // into silence.
      const float b = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.f);
      const float x = (a + (b - a) * frac) * gain * fade;
      if (x != 0.f) {
        float* frame = out + static_cast<size_t>(f) * static_cast<size_t>(channels);
        for (int c = 0; c < channels; ++c) frame[c] += x;
      }
      pos += step;
    }
    v.position = pos;
    // Also catches a sound that ended exactly with the block, so its voice is freed now and not
    // counted as active.
    if (ended || (!v.loop && pos >= n) || (v.stopping && v.fadeLeft <= 0)) {
      retire(v.clip);
      v.id = 0;
      v.stopping = false;
    }
  }
  for (size_t i = 0; i < total; ++i)  // a clip made by hand may hold non-numbers: never pass them on
    out[i] = std::isfinite(out[i]) ? std::clamp(out[i], -1.f, 1.f) : 0.f;
  countVoices();
}

void Mixer::countVoices() {
  int active = 0;
  for (const Voice& v : voices_) active += v.id != 0;
  active_.store(active, std::memory_order_relaxed);
}

}  // namespace engine
