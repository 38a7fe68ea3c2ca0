/*
 * Renews the record while the game waits; afterwards it tests for leaving the track before
 * advancing lastZ, so an out racer's values stay frozen until the next wait.
 */
#include "content/race/RacerRecord.h"

#include <algorithm>
#include <cmath>

#include "content/race/RacePieces.h"
#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "race/PlayerAcard.h"

namespace content {

void RacerRecord::lateUpdate() {
  const GameState state = GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
  const engine::Vec3 p = transform().position();
  if (state == GameState::WaitPlay) {
    if (!waiting_) {  // a new race
      out = false;
      longestStall = 0.f;
    }
    waiting_ = true;
    lastZ = stallFromZ_ = p.z;
    stallSeconds_ = 0.f;
    return;
  }
  waiting_ = false;
  if (!out && (p.y < PlayerAcard::kFallHeight || std::abs(p.x) > kTrackHalfWidth)) out = true;
  if (out) return;
  lastZ = p.z;
  if (state != GameState::Play) return;
  // Gain is measured from the last mark, not per frame: creeping 0.1 a second takes about 3 s to
  // reach 0.3, and all of it counts as one stall.
  if (p.z - stallFromZ_ >= kStallGain) {
    stallFromZ_ = p.z;
    stallSeconds_ = 0.f;
  } else {
    stallSeconds_ += scene().clock().deltaTime();
    longestStall = std::max(longestStall, stallSeconds_);
  }
}

}  // namespace content
