/*
 * Accumulates frame durations in a member and publishes the sum after adding, so the first update
 * already writes one frame's duration instead of 0.
 */
#include "modes/wallmelee/ResetTimer.h"

#include "engine/Scene.h"
#include "engine/animation/Animator.h"

void ResetTimer::onStateUpdate(engine::Animator& animator, const engine::AnimStateInfo&) {
  time += animator.scene().clock().deltaTime();
  animator.setFloat(timerName, time);
}

void ResetTimer::onStateExit(engine::Animator& animator, const engine::AnimStateInfo&) {
  time = 0.f;
  animator.setFloat(timerName, 0.f);
}
