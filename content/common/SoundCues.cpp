// Synthesised cue clips. Each cue is a few enveloped oscillators and filtered noise, kept short and
// soft at the edges (no clicks), peaking at about -3 dB.

#include "content/common/SoundCues.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <numbers>

#include "core/AudioManager.h"

namespace content {

namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
constexpr float kPeak = 0.7f;

/// Deterministic white noise in [-1, 1].
class Noise {
 public:
  explicit Noise(uint32_t seed) : s_(seed) {}
  float next() {
    // The state relies on unsigned arithmetic wrapping at 32 bits. Dropping the low 8 bits leaves
    // 0 to 16777215, which the division maps to 0 up to just under 2 before the shift down by 1.
    s_ = s_ * 1664525u + 1013904223u;
    return static_cast<float>(s_ >> 8) / 8388608.f - 1.f;
  }

 private:
  uint32_t s_;
};

/// One-pole low-pass.
struct LowPass {
  // `a` is the share of the gap to the input closed per sample, and `y` is the last output. A 900
  // Hz cutoff at 44100 Hz gives a of about 0.12. shotJump rewrites `a` while running, which leaves
  // `y` intact.
  float a = 0.f, y = 0.f;
  LowPass(float cutoff, int rate) : a(1.f - std::exp(-kTwoPi * cutoff / static_cast<float>(rate))) {}
  float operator()(float x) { return y += a * (x - y); }
};

struct Buffer {
  int rate;
  std::vector<float> s;
  Buffer(int r, float seconds) : rate(r), s(static_cast<size_t>(std::max(1.f, seconds * static_cast<float>(r))), 0.f) {}
  float t(size_t i) const { return static_cast<float>(i) / static_cast<float>(rate); }
  // Clamped to the buffer at both ends, so a sound scheduled past the end is cut short instead of
  // writing out of bounds.
  size_t at(float seconds) const { return std::min(s.size(), static_cast<size_t>(std::max(0.f, seconds) * static_cast<float>(rate))); }
};

/// A decaying tone starting at `start`: frequency glides from f0 to f1 over its life.
void tone(Buffer& b, float start, float length, float f0, float f1, float gain, float decay, float attack = 0.004f,
          float harmonic = 0.f) {
  float phase = 0.f;
  const size_t i0 = b.at(start), i1 = b.at(start + length);
  for (size_t i = i0; i < i1; ++i) {
    const float t = b.t(i) - start;
    const float u = t / length;
    const float f = f0 + (f1 - f0) * u;
    // Phase is accumulated because the frequency changes per sample. Computing sin(2 pi f t) from
    // the gliding f would overshoot: a 900 to 2200 Hz glide would end up sounding at 3500 Hz.
    phase += kTwoPi * f / static_cast<float>(b.rate);
    // Three factors: a linear attack, an exponential decay and a linear fade over the last 10 ms,
    // which brings the tone to zero even if the decay has not.
    const float env = std::min(1.f, t / attack) * std::exp(-t * decay) * std::min(1.f, (length - t) / 0.01f);
    b.s[i] += gain * env * (std::sin(phase) + harmonic * std::sin(2.f * phase));
  }
}

/// A burst of low-passed noise.
void noise(Buffer& b, float start, float length, float cutoff, float gain, float decay, uint32_t seed, float attack = 0.002f) {
  Noise n(seed);
  LowPass lp(cutoff, b.rate);
  const size_t i0 = b.at(start), i1 = b.at(start + length);
  for (size_t i = i0; i < i1; ++i) {
    const float t = b.t(i) - start;
    const float env = std::min(1.f, t / attack) * std::exp(-t * decay) * std::min(1.f, (length - t) / 0.01f);
    b.s[i] += gain * env * lp(n.next());
  }
}

// Scales the loudest sample to kPeak, so gains within a cue matter only relative to each other. An
// all-zero buffer is left alone to avoid dividing by zero. The samples are moved out of `b`, so
// this must be the last use of it.
std::vector<float> finish(Buffer& b) {
  float peak = 0.f;
  for (float v : b.s) peak = std::max(peak, std::fabs(v));
  if (peak > 0.f)
    for (float& v : b.s) v *= kPeak / peak;
  return std::move(b.s);
}

std::vector<float> shortWood(int rate) {
  Buffer b(rate, 0.09f);
  // A decay of 60 drops the tone to about 37% every 1/60 s, roughly 17 ms, so the knock is nearly
  // gone before its 90 ms are up.
  tone(b, 0.f, 0.09f, 820.f, 780.f, 1.f, 60.f, 0.001f);
  tone(b, 0.f, 0.06f, 1310.f, 1250.f, 0.5f, 90.f, 0.001f);
  noise(b, 0.f, 0.015f, 4000.f, 0.6f, 300.f, 11u, 0.0005f);
  return finish(b);
}

std::vector<float> victory(int rate) {
  // A rising major arpeggio with a held, brighter top note.
  Buffer b(rate, 1.05f);
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  // Notes start every 0.12 s but last 0.2 s, so neighbours overlap by 80 ms. The held notes enter
  // on the same beat at 0.36 s and end at 1.04 s, just inside the buffer.
  for (int k = 0; k < 3; ++k) tone(b, 0.12f * k, 0.2f, notes[k], notes[k], 0.8f, 6.f, 0.006f, 0.35f);
  tone(b, 0.36f, 0.68f, notes[3], notes[3], 0.9f, 2.5f, 0.008f, 0.4f);
  tone(b, 0.36f, 0.68f, notes[1], notes[1], 0.35f, 2.5f, 0.008f, 0.2f);  // a third under it
  return finish(b);
}

std::vector<float> fireworks(int rate) {
  // A rising whistle, a soft boom, then scattered crackles.
  Buffer b(rate, 1.3f);
  tone(b, 0.f, 0.32f, 900.f, 2200.f, 0.25f, 1.f, 0.03f);
  noise(b, 0.32f, 0.45f, 380.f, 1.2f, 9.f, 23u);
  tone(b, 0.32f, 0.3f, 110.f, 55.f, 0.6f, 12.f);
  Noise pick(77u);
  for (int k = 0; k < 26; ++k) {
    // Maps the noise value to a start between 0.42 and 1.22 s, so the latest 25 ms crackle still
    // ends before 1.3 s. The fixed seed gives the same scatter on each build, while a separate
    // seed per crackle keeps their noise from being identical.
    const float at = 0.42f + 0.8f * (pick.next() * 0.5f + 0.5f);
    noise(b, at, 0.025f, 6000.f, 0.35f + 0.2f * pick.next(), 160.f, 100u + static_cast<uint32_t>(k), 0.0005f);
  }
  return finish(b);
}

std::vector<float> shotJump(int rate) {
  // Air rushing past: noise swelling and fading, with a quiet rising tone.
  Buffer b(rate, 0.38f);
  Noise n(5u);
  // Two filters in series cut the highs more steeply than one. Their 900 Hz starting cutoff never
  // reaches a sample, since the loop sets the coefficient before filtering.
  LowPass lp1(900.f, rate), lp2(900.f, rate);
  for (size_t i = 0; i < b.s.size(); ++i) {
    const float u = b.t(i) / 0.38f;
    // The cutoff sweeps from 600 Hz up to 3200 Hz at the midpoint, 0.19 s, and back down, so the
    // noise brightens as it gets louder.
    const float cutoff = 600.f + 2600.f * std::sin(std::numbers::pi_v<float> * u);
    lp1.a = lp2.a = 1.f - std::exp(-kTwoPi * cutoff / static_cast<float>(rate));
    const float env = std::sin(std::numbers::pi_v<float> * u);
    b.s[i] += env * env * lp2(lp1(n.next())) * 2.f;
  }
  tone(b, 0.f, 0.3f, 320.f, 880.f, 0.12f, 4.f, 0.05f);
  return finish(b);
}

std::vector<float> colliderWall(int rate) {
  Buffer b(rate, 0.28f);
  // The pitch falls by about an octave, with some second harmonic mixed in above the low
  // fundamental.
  tone(b, 0.f, 0.28f, 95.f, 48.f, 1.f, 16.f, 0.002f, 0.3f);
  noise(b, 0.f, 0.12f, 500.f, 0.9f, 35.f, 31u);
  return finish(b);
}

std::vector<float> kickBall(int rate) {
  Buffer b(rate, 0.18f);
  tone(b, 0.f, 0.18f, 190.f, 70.f, 1.f, 24.f, 0.001f);
  // A 20 ms noise burst marks the contact, while the falling tone carries the body of the kick.
  noise(b, 0.f, 0.02f, 3000.f, 0.7f, 200.f, 41u, 0.0005f);
  return finish(b);
}

std::vector<float> knock(int rate) {
  // Two knuckle raps.
  Buffer b(rate, 0.3f);
  // Both raps use the same settings and noise seed, so they match. The second ends at 0.25 s,
  // within the 0.3 s buffer.
  for (float at : {0.f, 0.13f}) {
    tone(b, at, 0.12f, 310.f, 290.f, 1.f, 38.f, 0.001f);
    tone(b, at, 0.08f, 540.f, 520.f, 0.45f, 55.f, 0.001f);
    noise(b, at, 0.012f, 2500.f, 0.5f, 300.f, 53u, 0.0005f);
  }
  return finish(b);
}

std::vector<float> pickup(int rate) {
  // Two bright bell notes up a fourth.
  Buffer b(rate, 0.32f);
  tone(b, 0.f, 0.14f, 987.77f, 987.77f, 0.8f, 14.f, 0.002f, 0.25f);
  // Enters while the first note is still ringing. The next tone doubles it an octave higher and
  // decays faster, so the sparkle fades first.
  tone(b, 0.08f, 0.24f, 1318.5f, 1318.5f, 0.9f, 11.f, 0.002f, 0.25f);
  tone(b, 0.08f, 0.24f, 2637.f, 2637.f, 0.15f, 20.f, 0.002f);
  return finish(b);
}

}  // namespace

// These spellings are lookup keys and must match the comparisons in synthesizeCue exactly. A new
// cue needs an entry here, a branch there and an assignment in addSoundCues.
const std::vector<std::string_view>& cueNames() {
  static const std::vector<std::string_view> names = {"shortWood", "victoryCl", "fireworks", "shotJump",
                                                      "colliderWals", "kickBall", "knock", "bulletsCollect"};
  return names;
}

std::vector<float> synthesizeCue(std::string_view name, int rate) {
  // A rate outside 8000 to 192000 is replaced by the default, so the samples returned are then
  // spaced for kCueSampleRate, not for the rate passed in.
  if (rate < 8000 || rate > 192000) rate = kCueSampleRate;
  if (name == "shortWood") return shortWood(rate);
  if (name == "victoryCl") return victory(rate);
  if (name == "fireworks") return fireworks(rate);
  if (name == "shotJump") return shotJump(rate);
  if (name == "colliderWals") return colliderWall(rate);
  if (name == "kickBall") return kickBall(rate);
  if (name == "knock") return knock(rate);
  if (name == "bulletsCollect") return pickup(rate);
  return {};
}

engine::ClipPtr cueClip(std::string_view name) {
  // Built once per process: the clips are immutable and shared by every scene.
  static std::map<std::string, engine::ClipPtr, std::less<>> cache;
  // std::less<> lets the map compare a string_view directly, so a hit builds no temporary string.
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = std::string(name);
  clip->sampleRate = kCueSampleRate;
  clip->samples = synthesizeCue(name, kCueSampleRate);
  // Returns before the cache is touched, so unknown names leave no null entries behind.
  if (clip->samples.empty()) return nullptr;
  engine::fadeOutTail(clip->samples, kCueSampleRate);  // every cue ends at silence: no click
  return cache[std::string(name)] = clip;
}

void addSoundCues(AudioManager& audio) {
  audio.shortWood = cueClip("shortWood");
  audio.victoryCl = cueClip("victoryCl");
  audio.fireworks = cueClip("fireworks");
  audio.shotJump = cueClip("shotJump");
  audio.colliderWals = cueClip("colliderWals");
  audio.kickBall = cueClip("kickBall");
  audio.knock = cueClip("knock");
  audio.bulletsCollect = cueClip("bulletsCollect");
}

}  // namespace content
