#pragma once
// Sound clips made in code: mono float samples (44,100 per second unless asked otherwise) built
// from tones, sweeps and noise with envelopes, and mixes of other clips.
//
//   auto knock = ClipBuilder("wood", 0.12f)
//                    .tone(0.f, 0.08f, 820.f, 0.6f, Envelope::pluck(0.06f))
//                    .noise(0.f, 0.03f, 0.3f, Envelope::pluck(0.02f), 0.4f)
//                    .build();
// Clips are immutable once built and shared by pointer (sources, the mixer's voices).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;
  /// Seconds.
  float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.f; }
};
using ClipPtr = std::shared_ptr<const AudioClip>;

/// Loudness over a sound's life, in seconds: a linear rise to 1 over `attack`, a fall to
/// `sustain` over `decay`, held, then a fall to 0 over the last `release` seconds of the sound.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
  /// Gain at `t` seconds into a sound lasting `duration` seconds.
  float at(float t, float duration) const;
  /// A struck sound: instant attack, exponential-looking fall to silence over `decay`.
  static Envelope pluck(float decay) { return {0.001f, decay, 0.f, 0.f}; }
  /// Flat: full loudness with short edges (no clicks).
  static Envelope flat() { return {0.003f, 0.f, 1.f, 0.01f}; }
};

enum class Wave { Sine, Square, Triangle, Saw };

class ClipBuilder {
 public:
  /// `seconds` is the starting length; the clip grows to hold whatever is added.
  explicit ClipBuilder(std::string name, float seconds = 0.f, int sampleRate = 44100);

  /// A tone starting at `at` seconds.
  ClipBuilder& tone(float at, float duration, float hz, float amplitude, Envelope env = {}, Wave wave = Wave::Sine);
  /// A tone gliding from `fromHz` to `toHz` (evenly in pitch).
  ClipBuilder& sweep(float at, float duration, float fromHz, float toHz, float amplitude, Envelope env = {},
                     Wave wave = Wave::Sine);
  /// White noise through a one-pole low-pass: `brightness` 1 is raw noise, near 0 a dull rumble.
  ClipBuilder& noise(float at, float duration, float amplitude, Envelope env = {}, float brightness = 1.f);
  /// Random clicks, `perSecond` of them on average, each a tiny noise burst (fire, sparks).
  ClipBuilder& crackle(float at, float duration, float perSecond, float amplitude);
  /// Adds another clip (resampled when its rate differs) at `at` seconds, scaled by `gain`.
  ClipBuilder& mix(const AudioClip& other, float at, float gain = 1.f);
  /// Scales everything so far.
  ClipBuilder& gain(float g);
  /// Seeds the noise (the same seed gives the same clip).
  ClipBuilder& seed(uint32_t s);

  /// The finished clip; scaled down if any sample would pass full scale, and ending at silence
  /// (fadeOutTail).
  ClipPtr build() const;
  size_t sampleCount() const { return samples_.size(); }

 private:
  float random();  // uniform in [-1, 1]
  void reserveUntil(float seconds);
  size_t index(float seconds) const;

  std::string name_;
  int rate_;
  std::vector<float> samples_;
  uint32_t state_ = 0x9E3779B9u;
};

/// Seconds over which a clip's last samples fall to silence, so that its end makes no click.
inline constexpr float kTailFadeSeconds = 0.004f;
/// Scales the last `seconds` of `samples` down to 0 at the last sample (a linear fall).
void fadeOutTail(std::vector<float>& samples, int sampleRate, float seconds = kTailFadeSeconds);

/// Stock sounds for the game's cues, all short and made in code.
namespace sounds {
ClipPtr woodKnock();  // a drawn step: short hollow knock
ClipPtr fanfare();    // victory: rising major arpeggio and a held chord
ClipPtr crackle();    // fireworks: pops and sparkling crackle
ClipPtr whoosh();     // a jump: filtered noise rising
ClipPtr thud();       // a bump: low falling tone and dull noise
ClipPtr kick();       // a ball struck: punchy low sweep
ClipPtr jingle();     // a pick-up: two bright bell notes
ClipPtr click();      // a button
}  // namespace sounds

}  // namespace engine
