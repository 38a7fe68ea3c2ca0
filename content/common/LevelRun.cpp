/*
 * Steps a scene with fixed game-time frames as fast as they compute, timing each tick on the
 * steady clock. The state is read after the tick, so the deciding frame counts too.
 */
#include "content/common/LevelRun.h"

#include <algorithm>
#include <chrono>

#include "core/GameStatusManager.h"

namespace content {

LevelRun runToEnd(engine::Scene& scene, float maxSeconds, int settleFrames, float frameSeconds) {
  LevelRun r;
  while (r.seconds < maxSeconds) {
    const auto t0 = std::chrono::steady_clock::now();
    scene.tick(frameSeconds);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    r.worstFrameMs = std::max(r.worstFrameMs, ms);
    // With settleFrames at 1, frame 0 is left out here, since frames is raised below.
    if (r.frames >= settleFrames) r.worstLaterFrameMs = std::max(r.worstLaterFrameMs, ms);
    r.seconds += frameSeconds;
    ++r.frames;
    const GameState state = GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
    if (state == GameState::WinPass) {
      r.won = true;
      break;
    }
    if (state == GameState::Lost) {
      r.lost = true;
      break;
    }
  }
  return r;
}

}  // namespace content
