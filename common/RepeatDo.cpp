/*
 * Compares the clock with the last run: doTime 2 and repeatTime 3 allow the next from 5.
 */
#include "common/RepeatDo.h"

#include "engine/Clock.h"

float RepeatDo::now() const { return clock_ ? clock_->time() : 0.f; }

bool RepeatDo::IfCanRun() { return IfCanRun(now()); }

bool RepeatDo::IfCanRun(float t) {
  if (doTime <= t - repeatTime) {
    doTime = t;
    return true;
  }
  return false;
}

void RepeatDo::SetNowDo() { doTime = now(); }
