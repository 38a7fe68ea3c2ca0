#pragma once
// A lighter twin of LevelManager for scenes whose controls restart through it. No single instance.

#include "engine/Component.h"

class LevelManagerPub : public engine::Component {
 public:
  /// The stored level number, the same key as LevelManager.
  int leveNum() const;
  void setLeveNum(int value);
  void levelAddOne();
  /// Releases the win sound lock, resumes the clock and returns to WaitPlay.
  void PubReset();
};
