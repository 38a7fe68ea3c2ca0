/*
 * Steers a synthetic finger from what the main screen shows of the course. update switches between
 * waiting to tap the start panel and watching the character; watch finds the floor under the feet
 * and, near its far edge, issues one stroke for the gap ahead. The finger plays its gesture over
 * several frames, and a new one is chosen only while it is not busy. handledFloor_ rises along the
 * course so that each floor is dealt with once, and goes back to -1 for a new run.
 */
#include "content/push/PushAutoPlayer.h"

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
/// The feet count as standing on a floor top this close above or below it on screen, pixels.
constexpr float kStandTolerance = 40.f;
}  // namespace

bool PushAutoPlayer::screenBox(engine::GameObject& o, engine::Vec4& box) const {
  return content::screenBox(scene(), o, box);
}

bool PushAutoPlayer::feetOnScreen(engine::Vec2& feet) const {
  const engine::GameObject* o = character.get();
  return o && content::screenPoint(scene(), *o, feet);
}

void PushAutoPlayer::update() {
  if (!finger_) finger_.emplace(scene().input());
  ++frames_;
  const bool panelShown = TapStartShow::singleton && TapStartShow::singleton->gameObject().activeInHierarchy();
  // The panel showing again means a new run: floors must count as unhandled again, and the wait
  // before the tap starts over.
  if (panelShown && phase_ == Phase::Watching && !finger_->busy()) {
    finger_->cancel();
    phase_ = Phase::WaitTap;
    frames_ = 0;
    handledFloor_ = -1;
    return;
  }
  switch (phase_) {
    case Phase::WaitTap:
      if (frames_ >= tapDelayFrames) {
        finger_->tap(strokeStart);
        phase_ = Phase::Watching;
      }
      break;
    case Phase::Watching:
      if (!finger_->busy()) watch();
      break;
  }
  finger_->update();
}

void PushAutoPlayer::watch() {
  engine::Vec2 feet;
  if (!feetOnScreen(feet)) return;
  // The floor under the feet: the top whose span holds them, at their height.
  int on = -1;
  engine::Vec4 here{0.f};
  for (size_t i = 0; i < floorTops.size(); ++i) {
    engine::GameObject* top = floorTops[i].get();
    engine::Vec4 box;
    if (!top || !screenBox(*top, box)) continue;
    // Screen y points up: the feet may be anywhere within the slab's drawn height or up to
    // kStandTolerance above its top.
    if (feet.x >= box.x && feet.x <= box.z && feet.y >= box.y && feet.y <= box.w + kStandTolerance) {
      on = static_cast<int>(i);
      here = box;
      break;
    }
  }
  // Skips floors already dealt with and the last one, which has no next floor to reach.
  if (on < 0 || on <= handledFloor_ || on + 1 >= static_cast<int>(floorTops.size())) return;
  if (here.z - feet.x > triggerGap) return;
  // Set before the look at the pads, so a floor left by a pad is not examined again.
  handledFloor_ = on;
  // A spring pad between the feet and the edge jumps this gap.
  for (const auto& h : pads) {
    engine::Vec4 pad;
    if (engine::GameObject* p = h.get(); p && screenBox(*p, pad) && pad.x >= feet.x - 10.f && pad.z <= here.z + 5.f)
      return;
  }
  engine::GameObject* next = floorTops[static_cast<size_t>(on + 1)].get();
  engine::Vec4 there;
  // When the next floor is off screen the gap is taken as 2 * 176 = 352 pixels with no rise,
  // giving 230 + 0.65 * 352, about 459 pixels. A visible rise of 50 and gap of 120 give 230 + 90 +
  // 78 = 398.
  float rise = 0.f, gap = 2.f * triggerGap;
  if (next && screenBox(*next, there)) {
    rise = there.w - here.w;
    gap = there.x - here.z;
  }
  const float length = std::clamp(baseLength + lengthPerRise * std::max(0.f, rise) + lengthPerGap * std::max(0.f, gap),
                                  minLength, maxLength);
  const engine::Vec2 dir(std::cos(strokeAngle * kDegToRad), std::sin(strokeAngle * kDegToRad));
  finger_->stroke(strokeStart, strokeStart + length * dir, strokeFrames);
}

}  // namespace content
