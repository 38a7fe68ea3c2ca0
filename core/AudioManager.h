#pragma once
// All short sound effects of the game go through this one component and the single sound source on
// its object: each cue swaps the source's clip and plays it, cutting off whatever was sounding. The
// win lock `playWin` keeps the victory and fireworks cues from being cut off by ordinary effects once
// a celebration has begun; it is released by Stop() and by the restarts.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

class AudioManager : public engine::Component {
 public:
  static AudioManager* singleton;

  /// The source on the same object, found when this is created (its play-on-awake is cleared then).
  engine::Handle<engine::AudioSource> audioSource;

  // Clips. Settings.
  engine::ClipPtr shortWood, victoryCl, fireworks, shotJump, colliderWals, kickBall, knock, bulletsCollect;

  /// The win lock.
  bool playWin = false;
  /// Earliest game time at which the wood cue may sound again.
  float rootTime = -99.f;
  /// The wood cue's gate, seconds.
  static constexpr float kWoodGap = 0.2f;

  void PlayshortWood();     // each drawn step; at most one per 0.2 s; skipped while locked
  void PlayVictory();       // locks, always plays
  void PlayFireWorks();     // locks, always plays
  void PlayShotJump();      // skipped while locked
  void PlayCollider();      // skipped while locked
  void PlayKickBall();      // skipped while locked
  void PlayKnock();         // skipped while locked
  void PlayBulletCollet();  // skipped while locked
  /// Releases the lock; the sound that is playing goes on.
  void Stop();

  /// Read-outs of what this manager started (tests and the headless runner): how many cues, and
  /// the clip name of the last one (empty before the first).
  int cuesPlayed() const { return cuesPlayed_; }
  const std::string& lastCue() const { return lastCue_; }
  /// Called with the operation's name ("PlayshortWood", "PlayVictory", ...) for each cue that
  /// sounds; cues a rule skips are not reported. The headless runner prints these.
  std::function<void(const char* cue)> onCue;

  void awake() override;
  void onDestroy() override;

 private:
  void play(const engine::ClipPtr& clip, const char* cue);
  int cuesPlayed_ = 0;
  std::string lastCue_;
};
