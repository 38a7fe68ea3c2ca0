#pragma once
// A sound source on an object: set a clip and play it. play() cuts off the source's previous
// sound; playOneShot() layers a sound without touching the others. A source plays only while it
// is enabled on an active object; disabling or destroying it stops its sounds.
//
// Headless, a source keeps time on the frame clock (unscaled: sound plays in real time) and
// records what it played; with a Mixer connected to the scene's AudioSystem it is also heard.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(ClipPtr c) : clip(std::move(c)) {}

  // Settings. Changes to volume and mute reach sounds already playing by the end of the frame.
  ClipPtr clip;
  float volume = 1.f;
  bool loop = false;
  /// Plays `clip` whenever the source becomes enabled on an active object (creation included).
  bool playOnAwake = false;
  bool mute = false;

  /// Starts `clip` from the beginning, cutting off this source's previous sound (one-shots go on).
  void play();
  /// Plays `c` once at volume x `volumeScale`, alongside whatever else this source plays.
  void playOneShot(ClipPtr c, float volumeScale = 1.f);
  /// Stops every sound of this source.
  void stop();
  /// Something of this source is sounding (its clip or a one-shot).
  bool isPlaying() const { return !playing_.empty(); }
  /// Seconds into the clip started by play(), 0 when it is not playing.
  float time() const;
  /// Clip names this source started, oldest first (the last kHistory).
  const std::vector<std::string>& played() const { return played_; }
  int playCount() const { return playCount_; }
  static constexpr size_t kHistory = 32;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class AudioSystem;
  struct Playing {
    Mixer::VoiceId voice = 0;
    ClipPtr clip;
    float position = 0.f;  // seconds
    float volumeScale = 1.f;
    float postedGain = -1.f;
    bool loop = false;
    bool oneShot = false;
  };
  using Component::start;
  void start(ClipPtr c, float volumeScale, bool looping, bool oneShot);
  AudioSystem* system_ = nullptr;
  std::vector<Playing> playing_;
  std::vector<std::string> played_;
  int playCount_ = 0;
};

}  // namespace engine
