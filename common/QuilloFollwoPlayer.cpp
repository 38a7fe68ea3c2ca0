/*
 * Registers itself on start; on destruction the base call releases the base class's separate
 * singleton.
 */
#include "common/QuilloFollwoPlayer.h"

QuilloFollwoPlayer* QuilloFollwoPlayer::singleton = nullptr;

void QuilloFollwoPlayer::start() { singleton = this; }

void QuilloFollwoPlayer::onDestroy() {
  if (singleton == this) singleton = nullptr;
  JustFollowPlayer::onDestroy();
}
