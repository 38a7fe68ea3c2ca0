#pragma once
// The software mixer between the game and the sound device.
//
// Threads: every method except mix() belongs to the game thread. mix() is called by the device's
// audio thread (the desktop build's SDL callback). The game thread posts commands into a queue
// under a short lock; mix() takes the queue with a try-lock (never waits: if the game thread holds
// it, the commands are picked up by the next callback), keeps a fixed set of voices, allocates
// nothing and frees no clip memory (clips of finished voices are handed back to the game thread,
// which releases them on its next call). Mute and master volume are atomics.
// The owner stops the device before destroying the mixer.

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class Mixer {
 public:
  using VoiceId = uint64_t;
  /// Sounds that can play at once; a new sound beyond this cuts off the oldest.
  static constexpr int kVoices = 48;
  /// A sound that is stopped or cut off by the next one fades out over this long rather than
  /// stepping to silence in one sample (a click).
  static constexpr double kStopFadeSeconds = 0.004;

  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // --- Game thread ---
  /// Starts a sound; returns its id (0 for no clip).
  VoiceId play(ClipPtr clip, float volume, bool loop = false);
  void stop(VoiceId id);
  void setVolume(VoiceId id, float volume);
  /// Holds or resumes one voice (a scene pausing its own sounds).
  void setPaused(VoiceId id, bool paused);
  void stopAll();
  /// Holds every sound (the window went to the background); resumeAll continues them.
  void pauseAll() { paused_.store(true); }
  void resumeAll() { paused_.store(false); }
  bool paused() const { return paused_.load(); }
  /// The player's sound switch: sounds keep time but are silent.
  void setMuted(bool muted) { muted_.store(muted); }
  bool muted() const { return muted_.load(); }
  void setMasterVolume(float v);
  float masterVolume() const { return master_.load(); }
  /// Voices playing as of the last mix() call.
  int activeVoices() const { return active_.load(); }

  // --- Audio thread ---
  /// Writes `frames` interleaved frames of `channels` channels (mono clips go to every channel),
  /// replacing what `out` held. Output samples stay within [-1, 1].
  void mix(float* out, int frames, int channels, int sampleRate);

 private:
  struct Command {
    enum class Kind : uint8_t { Play, Stop, Volume, Pause, Resume, StopAll } kind;
    VoiceId id = 0;
    ClipPtr clip;
    float volume = 1.f;
    bool loop = false;
  };
  struct Voice {
    VoiceId id = 0;  // 0 = free
    ClipPtr clip;
    double position = 0.0;  // in clip samples
    float volume = 1.f;
    bool loop = false;
    bool paused = false;
    bool stopping = false;  // fading out after a stop: no longer found by its id
    int fadeLeft = 0;       // frames of the stop fade still to play
    int fadeFrames = 0;     // length of the stop fade, frames
  };
  void post(Command c);
  void apply(Command& c);     // audio thread
  void retire(ClipPtr& clip);  // audio thread: hand a clip back without freeing it here
  void collect();             // game thread: release handed-back clips
  void countVoices();         // audio thread
  void beginFade(Voice& v);   // audio thread: a stop that fades instead of cutting

  static constexpr size_t kMaxPending = 8192;
  std::mutex lock_;
  std::vector<Command> pending_;  // game thread side, under lock_
  std::vector<Command> inbox_;    // audio thread side
  std::array<Voice, kVoices> voices_;
  VoiceId nextId_ = 1;

  static constexpr size_t kRetired = 256;
  std::array<ClipPtr, kRetired> retired_;
  std::atomic<size_t> retireHead_{0};  // written by the audio thread
  std::atomic<size_t> retireTail_{0};  // written by the game thread

  std::atomic<bool> paused_{false};
  std::atomic<bool> muted_{false};
  std::atomic<float> master_{1.f};
  std::atomic<int> active_{0};
  int lastRate_ = 48000;  // the device rate of the last mix (audio thread)
};

}  // namespace engine
