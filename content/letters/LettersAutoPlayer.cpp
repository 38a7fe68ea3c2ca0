/*
 * Plays the letters mode by reading the screen and moving a simulated finger. Each update either
 * waits to tap the start panel or looks for the lowest visible sign, reads its arrow's direction
 * from projected points and, after a reaction delay, swipes that way. Signs already swiped are
 * remembered, and the start panel's return resets the cycle.
 */
#include "content/letters/LettersAutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "core/TapStartShow.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"

namespace content {

// The larger component decides: (30, -50) gives Down. Ties go to the vertical, and a zero
// difference yields Down.
EDirect LettersAutoPlayer::DirectOnScreen(engine::Vec2 middle, engine::Vec2 tip) {
  const engine::Vec2 d = tip - middle;
  if (std::abs(d.x) > std::abs(d.y)) return d.x > 0.f ? EDirect::Right : EDirect::Left;
  return d.y > 0.f ? EDirect::Up : EDirect::Down;
}

// `out` is written even when the point is off the screen, so use it only on true. Points behind
// the camera can still project inside the screen bounds, hence the test on z.
bool LettersAutoPlayer::onScreen(engine::Vec3 world, engine::Vec2& out) const {
  engine::Camera* cam = engine::Camera::main(scene());
  if (!cam) return false;
  const engine::Vec3 s = cam->worldToScreen(world);
  out = engine::Vec2(s.x, s.y);
  const engine::Input& in = scene().input();
  return s.z > 0.f && s.x >= 0.f && s.x <= in.screenWidth() && s.y >= 0.f && s.y <= in.screenHeight();
}

bool LettersAutoPlayer::frontSign(engine::GameObject*& sign, EDirect& direct) const {
  float lowest = 1e9f;
  sign = nullptr;
  // Every sign hanging below the signs' node is a candidate; only what its picture shows on the
  // screen is read.
  engine::GameObject* node = signs.get();
  if (!node) return false;
  for (engine::Transform* child : node->transform().children()) {
    engine::GameObject& o = child->gameObject();
    if (o.isDestroying() || !o.activeInHierarchy()) continue;
    // A swiped sign may still hang there for a while; without this it would be chosen again.
    if (std::any_of(swiped_.begin(), swiped_.end(), [&o](const auto& h) { return h.get() == &o; })) continue;
    engine::GameObject* board = o.findChild("Board");
    engine::GameObject* arrow = board ? board->findChild("Arrow") : nullptr;
    engine::GameObject* tip = arrow ? arrow->findChild("Tip") : nullptr;
    engine::Vec2 middle, point;
    if (!tip || !onScreen(arrow->transform().position(), middle) || !onScreen(tip->transform().position(), point))
      continue;
    if (middle.y < lowest) {
      lowest = middle.y;
      sign = &o;
      direct = DirectOnScreen(middle, point);
    }
  }
  return sign != nullptr;
}

void LettersAutoPlayer::update() {
  if (!finger_) finger_.emplace(scene().input());
  ++frames_;
  // The start panel on the screen again (a restart): lift any finger and begin anew.
  const bool panelShown = TapStartShow::singleton && TapStartShow::singleton->gameObject().activeInHierarchy();
  // The tap sets Playing while the panel is still up, so a busy finger must not count as a
  // restart, or the bot would cancel its own tap.
  if (panelShown && phase_ == Phase::Playing && !finger_->busy()) {
    finger_->cancel();
    phase_ = Phase::WaitTap;
    frames_ = 0;
    swiped_.clear();
    return;
  }
  switch (phase_) {
    case Phase::WaitTap:
      if (frames_ >= tapDelayFrames) {
        finger_->tap(swipeFrom);
        phase_ = Phase::Playing;
        wait_ = gapFrames;
      }
      break;
    case Phase::Playing: {
      std::erase_if(swiped_, [](const auto& h) { return !h; });
      if (finger_->busy()) break;
      // Counts only while the finger is free, so the gap starts after the gesture ends.
      if (wait_ > 0) {
        --wait_;
        break;
      }
      engine::GameObject* sign = nullptr;
      EDirect direct = EDirect::Up;
      if (!frontSign(sign, direct)) break;
      if (seen_.get() != sign) {
        seen_ = sign;
        seenFrames_ = 0;
      }
      // A new front sign restarts the count; with reactFrames at 3 the swipe comes on the third
      // update that sees it.
      if (++seenFrames_ < reactFrames) break;
      engine::Vec2 way(0.f);
      switch (direct) {
        case EDirect::Up: way = {0.f, 1.f}; break;
        case EDirect::Down: way = {0.f, -1.f}; break;
        case EDirect::Left: way = {-1.f, 0.f}; break;
        case EDirect::Right: way = {1.f, 0.f}; break;
      }
      finger_->swipe(swipeFrom, swipeFrom + swipeLength * way, swipeFrames);
      swiped_.emplace_back(sign);
      wait_ = gapFrames;
      break;
    }
  }
  // The breaks above leave only the switch, so a gesture under way still advances here every
  // frame.
  finger_->update();
}

}  // namespace content
