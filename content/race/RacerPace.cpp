/*
 * Acts once per wait: the first late update in WaitPlay draws the pace and shifts the racer, and
 * any other state rearms it.
 */
#include "content/race/RacerPace.h"

#include "core/GameStatusManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"

namespace content {

void RacerPace::lateUpdate() {
  const bool waiting = !GameStatusManager::singleton || GameStatusManager::singleton->gameState == GameState::WaitPlay;
  if (!waiting) {
    placedThisWait_ = false;
    return;
  }
  // The offset adds to the current position, so a second pass in one wait would double it: -1.35
  // would become -2.7.
  if (placedThisWait_) return;
  placedThisWait_ = true;
  pace = 1.f + scene().random().range(-kPaceSpread, kPaceSpread);
  if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->setFloat(kPaceParameter, pace);
  engine::Vec3 p = transform().position();
  p.z += startOffset;
  transform().setPosition(p);
  if (auto* body = gameObject().getComponent<engine::Rigidbody>()) body->setPosition(p);
}

}  // namespace content
