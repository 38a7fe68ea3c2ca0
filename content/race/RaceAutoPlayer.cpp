/*
 * Plays the race by touch: it taps once to start, then draws one stroke for each obstacle as it
 * nears the runner on screen. Each update advances a two-phase machine, then the simulated finger.
 * Obstacles are taken strictly in list order, so the list must follow the order in which the
 * runner meets them.
 */
#include "content/race/RaceAutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "content/common/ScreenView.h"

#include "core/TapStartShow.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace content {

namespace {
constexpr float kDegToRad = 3.14159265f / 180.f;
}

bool RaceAutoPlayer::screenBox(engine::GameObject& o, engine::Vec4& box) const {
  return content::screenBox(scene(), o, box);
}

bool RaceAutoPlayer::runnerFeet(engine::Vec2& feet) const {
  const engine::GameObject* o = runner.get();
  return o && content::screenPoint(scene(), *o, feet);
}

// The angle is in degrees: length 100 at 30 degrees ends about 86.6 along x and 50 along y from
// the start.
void RaceAutoPlayer::beginStroke(float length) {
  const engine::Vec2 to =
      strokeStart + length * engine::Vec2(std::cos(strokeAngle * kDegToRad), std::sin(strokeAngle * kDegToRad));
  finger_->stroke(strokeStart, to, strokeFrames);
}

void RaceAutoPlayer::update() {
  if (!finger_) finger_.emplace(scene().input());
  ++frames_;
  // The start panel on the screen again (a restart): lift any finger and begin anew.
  const bool panelShown = TapStartShow::singleton && TapStartShow::singleton->gameObject().activeInHierarchy();
  // Waiting for the finger to finish keeps the starting tap from being cancelled while the panel
  // still shows.
  if (panelShown && phase_ == Phase::Watching && !finger_->busy()) {
    finger_->cancel();
    phase_ = Phase::WaitTap;
    frames_ = 0;
    next_ = 0;
    return;
  }
  switch (phase_) {
    case Phase::WaitTap:
      if (frames_ >= tapDelayFrames) {
        finger_->tap(strokeStart);
        phase_ = Phase::Watching;
      }
      break;
    case Phase::Watching: {
      engine::Vec2 feet;
      if (finger_->busy() || !runnerFeet(feet)) break;
      while (next_ < obstacles.size()) {
        engine::GameObject* o = obstacles[next_].get();
        engine::Vec4 box;
        // Compares the box's right edge, so an obstacle still under the runner is not skipped.
        if (!o || (screenBox(*o, box) && box.z < feet.x)) {
          ++next_;  // gone, or already behind the runner
          continue;
        }
        if (screenBox(*o, box) && box.x - feet.x <= triggerGap) {
          // Screen height from feet to obstacle top; an obstacle top below the feet gives 0 and so
          // the minimum stroke.
          const float height = std::max(0.f, box.w - feet.y);
          beginStroke(std::clamp(height * lengthPerHeight, minLength, maxLength));
          ++next_;
        }
        break;
      }
      break;
    }
  }
  finger_->update();
}

}  // namespace content
