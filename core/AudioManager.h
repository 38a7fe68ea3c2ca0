#pragma once
// All short sound effects of the game go through this one component and its single sound source:
// each cue swaps the clip and plays it, cutting off whatever was sounding. The win lock `playWin`
// keeps the victory and fireworks cues from being cut off by ordinary effects once a celebration
// has begun; it is released by Stop() and by the restarts.

#include <string>

#include "engine/Component.h"

class AudioManager : public engine::Component {
 public:
  static AudioManager* singleton;

  /// The win lock.
  bool playWin = false;
  /// Earliest game time at which the wood cue may sound again.
  float rootTime = -99.f;
  /// The wood cue's gate, seconds.
  static constexpr float kWoodGap = 0.2f;

  void PlayshortWood();     // each drawn step; gated to one per 0.2 s; skipped while locked
  void PlayVictory();       // locks, always plays
  void PlayFireWorks();     // locks, always plays
  void PlayShotJump();      // skipped while locked
  void PlayCollider();      // skipped while locked
  void PlayKickBall();      // skipped while locked
  void PlayKnock();         // skipped while locked
  void PlayBulletCollet();  // skipped while locked
  /// Releases the lock; the sound that is playing goes on.
  void Stop();

  /// Name of the last cue started (empty before the first): what a headless run heard.
  const std::string& lastCue() const { return lastCue_; }
  int cuesPlayed() const { return cuesPlayed_; }

  void awake() override;
  void onDestroy() override;

 private:
  void play(const char* cue);
  std::string lastCue_;
  int cuesPlayed_ = 0;
};
