#pragma once
// The stored level number and the common loss and restart flows. One per scene, reached through
// `singleston` (set when created, cleared when it goes). Creating it sends the level-started report.

#include "engine/Component.h"

class LevelManager : public engine::Component {
 public:
  static LevelManager* singleston;

  /// The stored level number (1 when nothing is stored). Every read goes to the store.
  int leveNum() const;
  /// Stores the level number at once.
  void setLeveNum(int value);
  /// leveNum := leveNum + 1.
  void levelAddOne();

  /// The common loss: the level-finished report (lost, score = progress slider x 100), then Lost.
  /// It does not look at the state (a second call reports again) and does not pause the clock.
  void DieDeal();
  /// DieDeal() after `delyTime` seconds of game time (a paused clock holds the wait).
  void DelayDie(float delyTime);
  /// The common restart: releases the win sound lock, resumes the clock, returns to WaitPlay, ends
  /// any gesture and locks tap-to-start for 0.2 s, and rebuilds the level objects.
  void ReStartLevel();
  /// The state becomes WaitPlay.
  void ResetGameState();

  // Resets of the level pieces of particular modes; each acts on the pieces the scene holds.
  void ResetCreateLevelObject();
  void ResetPlayerAcare();
  void DeleteAllMetris();
  void ResetLongFirst();
  void ResetCreateWallLevel();
  /// The worm's new attempt (WormBodyManager::Init on the scene's worm); the worm scenes restart
  /// through ReStartLevel and then this.
  void ResetWormBody();

  void awake() override;
  void onDestroy() override;

  /// Tap-to-start lock after a restart, seconds.
  static constexpr float kRestartTapLock = 0.2f;
};
