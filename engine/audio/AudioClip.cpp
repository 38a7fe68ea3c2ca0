/*
 * Synthesizes short mono sounds by adding layers into one growing sample buffer. Each layer call
 * cleans its inputs, extends the buffer to its end time and sums its samples onto what is there,
 * so layers overlap freely. Noise and crackle draw from one shared random state, which makes their
 * result depend on the seed and on the order of calls. build() copies the buffer, limits its peak
 * and fades its end, and the stock sounds are fixed recipes on top of this.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kMaxSeconds = 30.f;  // a clip longer than this is a content mistake

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

float waveAt(Wave w, float phase) {  // phase in cycles
  // Only the fraction of the cycle matters, so whole cycles can be dropped from the phase. The
  // sine starts at 0, but the triangle and saw start at -1.
  const float p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return std::sin(kTwoPi * p);
    case Wave::Square: return p < 0.5f ? 1.f : -1.f;
    case Wave::Triangle: return p < 0.5f ? 4.f * p - 1.f : 3.f - 4.f * p;
    case Wave::Saw: return 2.f * p - 1.f;
  }
  return 0.f;
}

}  // namespace

// Picks the attack, decay or sustain gain, then multiplies the release over it. With the default
// envelope, t = 0.03 in a long sound is half way through the decay: 0.7 + 0.3 * 0.25 = 0.775. A
// zero attack or decay skips its stage, which also avoids dividing by zero.
float Envelope::at(float t, float duration) const {
  if (t < 0.f || t > duration) return 0.f;
  float g;
  if (attack > 0.f && t < attack) {
    g = t / attack;
  } else if (decay > 0.f && t < attack + decay) {
    const float k = (t - attack) / decay;
    // A curved fall (quadratic) sounds more natural than a straight one for struck sounds.
    g = sustain + (1.f - sustain) * (1.f - k) * (1.f - k);
  } else {
    g = sustain;
  }
  // A release longer than the sound starts already reduced: 0.05 s of release on a 0.02 s sound
  // begins at a factor of 0.4.
  if (release > 0.f && t > duration - release) g *= std::max(0.f, (duration - t) / release);
  return g;
}

ClipBuilder::ClipBuilder(std::string name, float seconds, int sampleRate)
    : name_(std::move(name)), rate_(sampleRate > 0 ? std::min(sampleRate, 192000) : 44100) {
  reserveUntil(finiteOr(seconds, 0.f));
}

// Converts seconds to the nearest sample number. Non-finite times count as 0 and later ones stop
// at kMaxSeconds, which bounds the buffer and leaves layers placed past that point silent.
size_t ClipBuilder::index(float seconds) const {
  seconds = std::clamp(finiteOr(seconds, 0.f), 0.f, kMaxSeconds);
  return static_cast<size_t>(std::lround(seconds * static_cast<float>(rate_)));
}

void ClipBuilder::reserveUntil(float seconds) {
  const size_t n = index(seconds);
  // Grows only, filling with silence, so a shorter layer never cuts off an earlier one.
  if (n > samples_.size()) samples_.resize(n, 0.f);
}

// A xorshift generator: a nonzero state never becomes zero, and dividing by 2^31 maps the 32-bit
// value to 0..2 before the shift to -1..1.
float ClipBuilder::random() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.f - 1.f;
}

ClipBuilder& ClipBuilder::seed(uint32_t s) {
  // Zero would stay zero through every shift and xor, so it is replaced.
  state_ = s ? s : 0x9E3779B9u;
  return *this;
}

ClipBuilder& ClipBuilder::tone(float at, float duration, float hz, float amplitude, Envelope env, Wave wave) {
  return sweep(at, duration, hz, hz, amplitude, env, wave);
}

ClipBuilder& ClipBuilder::sweep(float at, float duration, float fromHz, float toHz, float amplitude, Envelope env,
                                Wave wave) {
  at = std::max(0.f, finiteOr(at, 0.f));
  duration = std::clamp(finiteOr(duration, 0.f), 0.f, kMaxSeconds);
  // The lower bound keeps the logarithm below finite, and the upper one is half the sample rate,
  // the highest pitch the samples can carry.
  fromHz = std::clamp(finiteOr(fromHz, 0.f), 1.f, rate_ * 0.5f);
  toHz = std::clamp(finiteOr(toHz, 0.f), 1.f, rate_ * 0.5f);
  amplitude = finiteOr(amplitude, 0.f);
  reserveUntil(at + duration);
  const size_t start = index(at), end = std::min(index(at + duration), samples_.size());
  const float dt = 1.f / static_cast<float>(rate_);
  const float ratio = std::log(toHz / fromHz);
  double phase = 0.0;
  for (size_t i = start; i < end; ++i) {
    const float t = static_cast<float>(i - start) * dt;
    const float k = duration > 0.f ? t / duration : 0.f;
    // Equal time steps multiply the pitch by equal factors: a glide from 160 to 40 Hz passes 80 Hz
    // half way, not 100. With equal ends the ratio is 0 and the tone is steady.
    const float hz = fromHz * std::exp(ratio * k);
    samples_[i] += amplitude * env.at(t, duration) * waveAt(wave, static_cast<float>(phase));
    // Phase is accumulated because the frequency changes from sample to sample; computing it as hz
    // * t would bend the glide.
    phase += hz * dt;
    if (phase > 1e6) phase -= std::floor(phase);
  }
  return *this;
}

ClipBuilder& ClipBuilder::noise(float at, float duration, float amplitude, Envelope env, float brightness) {
  at = std::max(0.f, finiteOr(at, 0.f));
  duration = std::clamp(finiteOr(duration, 0.f), 0.f, kMaxSeconds);
  amplitude = finiteOr(amplitude, 0.f);
  const float a = std::clamp(finiteOr(brightness, 1.f), 0.001f, 1.f);
  reserveUntil(at + duration);
  const size_t start = index(at), end = std::min(index(at + duration), samples_.size());
  const float dt = 1.f / static_cast<float>(rate_);
  // A dull low-passed noise is quieter; make up part of the loss so `amplitude` stays meaningful.
  const float makeUp = 1.f / std::sqrt(a);
  float y = 0.f;
  for (size_t i = start; i < end; ++i) {
    // Moves a fraction `a` of the way to a new random value: 1 follows the raw noise, small values
    // smooth it.
    y += a * (random() - y);
    const float t = static_cast<float>(i - start) * dt;
    samples_[i] += amplitude * env.at(t, duration) * std::clamp(y * makeUp, -1.f, 1.f);
  }
  return *this;
}

// Scatters separate noise bursts of 4 to 10 ms at random times. The count is fixed by rate times
// duration, rounded down: 100 per second over 0.5 s gives 50. A burst that starts near the end may
// run slightly past it.
ClipBuilder& ClipBuilder::crackle(float at, float duration, float perSecond, float amplitude) {
  at = std::max(0.f, finiteOr(at, 0.f));
  duration = std::clamp(finiteOr(duration, 0.f), 0.f, kMaxSeconds);
  perSecond = std::clamp(finiteOr(perSecond, 0.f), 0.f, 5000.f);
  const int pops = static_cast<int>(perSecond * duration);
  for (int i = 0; i < pops; ++i) {
    // `random() * 0.5f + 0.5f` turns the -1..1 range into 0..1.
    const float when = at + (random() * 0.5f + 0.5f) * duration;
    const float size = amplitude * (0.4f + 0.6f * (random() * 0.5f + 0.5f));
    noise(when, 0.004f + 0.006f * (random() * 0.5f + 0.5f), size, Envelope::pluck(0.006f), 0.7f);
  }
  return *this;
}

ClipBuilder& ClipBuilder::mix(const AudioClip& other, float at, float g) {
  if (other.samples.empty() || other.sampleRate <= 0) return *this;
  at = std::max(0.f, finiteOr(at, 0.f));
  g = finiteOr(g, 0.f);
  // Source samples advanced per output sample: a 22,050 clip mixed into a 44,100 builder steps by
  // 0.5, giving twice as many samples with every second one interpolated.
  const double step = static_cast<double>(other.sampleRate) / rate_;
  const size_t count = static_cast<size_t>(static_cast<double>(other.samples.size()) / step);
  reserveUntil(at + static_cast<float>(count) / rate_);
  const size_t start = index(at);
  for (size_t i = 0; i < count && start + i < samples_.size(); ++i) {
    const double pos = static_cast<double>(i) * step;
    const size_t j = static_cast<size_t>(pos);
    const float f = static_cast<float>(pos - static_cast<double>(j));
    const float a = other.samples[j];
    // Past the last source sample the interpolation heads toward silence.
    const float b = j + 1 < other.samples.size() ? other.samples[j + 1] : 0.f;
    samples_[start + i] += g * (a + (b - a) * f);
  }
  return *this;
}

// Affects only the layers added before this call. A non-finite factor silences them.
ClipBuilder& ClipBuilder::gain(float g) {
  g = finiteOr(g, 0.f);
  for (float& s : samples_) s *= g;
  return *this;
}

// Works on a copy, so the builder can be extended and built again.
ClipPtr ClipBuilder::build() const {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name_;
  clip->sampleRate = rate_;
  clip->samples = samples_;
  float peak = 0.f;
  for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
  // Louder clips are scaled as a whole, keeping the balance of their layers: a peak of 1.4
  // multiplies everything by 0.7. Quieter clips keep their level.
  if (peak > 0.99f)
    for (float& s : clip->samples) s *= 0.98f / peak;
  // Fading after the scaling can only lower samples, so the peak limit still holds.
  fadeOutTail(clip->samples, rate_);
  return clip;
}

void fadeOutTail(std::vector<float>& samples, int sampleRate, float seconds) {
  if (samples.empty() || sampleRate <= 0 || !(seconds > 0.f)) return;
  // The extra sample means at least one is faded, and a clip shorter than the fade is faded whole.
  // At 44,100 per second, 0.004 s gives 177 samples.
  const size_t n = std::min(samples.size(), static_cast<size_t>(seconds * static_cast<float>(sampleRate)) + 1);
  for (size_t k = 0; k < n; ++k)  // k = 0 is the last sample
    samples[samples.size() - 1 - k] *= static_cast<float>(k) / static_cast<float>(n);
}

namespace sounds {

ClipPtr woodKnock() {
  return ClipBuilder("wood")
      .tone(0.f, 0.09f, 780.f, 0.5f, Envelope::pluck(0.07f))
      .tone(0.f, 0.06f, 1560.f, 0.2f, Envelope::pluck(0.04f), Wave::Triangle)
      .noise(0.f, 0.025f, 0.35f, Envelope::pluck(0.02f), 0.5f)
      .build();
}

ClipPtr fanfare() {
  ClipBuilder b("fanfare");
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  // Notes start 0.12 s apart but last 0.16 s, so each overlaps the next.
  for (int i = 0; i < 4; ++i)
    b.tone(0.12f * i, 0.16f, notes[i], 0.35f, {0.005f, 0.05f, 0.6f, 0.04f}, Wave::Triangle);
  // The four chord notes sum to at most 0.72, hence the lower amplitude for each.
  for (float hz : {523.25f, 659.25f, 783.99f, 1046.5f})
    b.tone(0.5f, 0.7f, hz, 0.18f, {0.01f, 0.2f, 0.5f, 0.3f}, Wave::Triangle);
  return b.build();
}

ClipPtr crackle() {
  return ClipBuilder("crackle")
      .seed(7)
      .noise(0.f, 0.12f, 0.6f, Envelope::pluck(0.1f), 0.3f)
      .sweep(0.f, 0.1f, 180.f, 50.f, 0.5f, Envelope::pluck(0.1f))
      .crackle(0.05f, 0.9f, 90.f, 0.45f)
      .build();
}

ClipPtr whoosh() {
  // The 0.15 s attack makes the swell, and the release begins just as the decay ends at 0.25 s.
  return ClipBuilder("whoosh").seed(11).noise(0.f, 0.35f, 0.5f, {0.15f, 0.1f, 0.5f, 0.1f}, 0.15f).build();
}

ClipPtr thud() {
  return ClipBuilder("thud")
      .sweep(0.f, 0.2f, 140.f, 55.f, 0.8f, Envelope::pluck(0.18f))
      .noise(0.f, 0.06f, 0.3f, Envelope::pluck(0.05f), 0.08f)
      .build();
}

ClipPtr kick() {
  return ClipBuilder("kick")
      .sweep(0.f, 0.25f, 160.f, 45.f, 0.9f, Envelope::pluck(0.22f))
      .noise(0.f, 0.015f, 0.4f, Envelope::pluck(0.012f), 0.9f)
      .build();
}

ClipPtr jingle() {
  ClipBuilder b("jingle");
  for (int i = 0; i < 2; ++i) {
    const float hz = i == 0 ? 1318.5f : 1975.5f;
    b.tone(0.08f * i, 0.3f, hz, 0.35f, Envelope::pluck(0.28f));
    b.tone(0.08f * i, 0.2f, hz * 2.76f, 0.1f, Envelope::pluck(0.15f));  // the bell's inharmonic partial
  }
  return b.build();
}

ClipPtr click() {
  return ClipBuilder("click").tone(0.f, 0.03f, 2000.f, 0.3f, Envelope::pluck(0.025f), Wave::Square).build();
}

}  // namespace sounds

}  // namespace engine
