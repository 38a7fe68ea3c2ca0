#pragma once
// The push mode's follow camera: JustFollowPlayer with a single instance of its own, set when it
// starts (the push character sets its `player`).

#include "common/JustFollowPlayer.h"

class QuilloFollwoPlayer : public JustFollowPlayer {
 public:
  static QuilloFollwoPlayer* singleton;

  void start() override;
  void onDestroy() override;
};
