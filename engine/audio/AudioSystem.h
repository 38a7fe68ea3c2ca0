#pragma once
// The scene's sound: the listener (mute, master volume, pause of every sound of the scene), the
// record of what played, and the link to the device's Mixer.
//
// The desktop build connects its mixer after building each scene:
//   scene.system<AudioSystem>().connect(&mixer);
// Without a mixer (tests, the headless runner) sources still keep time and record what played.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/SceneSystem.h"
#include "engine/audio/Mixer.h"

namespace engine {

class AudioSource;

struct PlayRecord {
  float time = 0.f;  // game time
  std::string object;
  std::string clip;
  float volume = 1.f;
  bool oneShot = false;
};

class AudioSystem : public SceneSystem {
 public:
  using SceneSystem::SceneSystem;
  ~AudioSystem() override;

  void connect(Mixer* mixer);
  Mixer* mixer() const { return mixer_; }

  // --- Listener ---
  /// Silences every sound of the scene (they keep time).
  void setMuted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }
  void setMasterVolume(float v);
  float masterVolume() const { return master_; }
  /// Holds every sound of the scene where it is (a paused game); sounds started meanwhile wait too.
  void pauseAll();
  void resumeAll();
  bool paused() const { return paused_; }

  // --- Record ---
  /// Every sound started, oldest first (the last kLogSize).
  const std::deque<PlayRecord>& log() const { return log_; }
  void clearLog() { log_.clear(); }
  /// Called for each sound started, by any source (for tools and tests; the headless runner prints
  /// the game's cues from AudioManager instead).
  std::function<void(const PlayRecord&)> onPlay;
  static constexpr size_t kLogSize = 1024;
  /// Sources of the scene that are sounding now.
  int playingSources() const;

  /// Advances headless playback by the frame's real time and passes volume changes on.
  void afterLateUpdate(float dt) override;

 private:
  friend class AudioSource;
  void add(AudioSource* s);
  float gainOf(const AudioSource& s, float volumeScale) const;
  void record(const AudioSource& s, const std::string& clip, float volume, bool oneShot);

  Mixer* mixer_ = nullptr;
  bool muted_ = false;
  bool paused_ = false;
  float master_ = 1.f;
  std::vector<Handle<AudioSource>> sources_;
  std::deque<PlayRecord> log_;
};

}  // namespace engine
