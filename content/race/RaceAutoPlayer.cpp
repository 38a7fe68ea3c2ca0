#include "content/race/RaceAutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "core/TapStartShow.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace content {

namespace {
constexpr float kDegToRad = 3.14159265f / 180.f;
}

bool RaceAutoPlayer::screenBox(engine::GameObject& o, engine::Vec4& box) const {
  engine::Camera* cam = engine::Camera::main(scene());
  auto* r = o.getComponent<engine::Renderer>();
  if (!cam || !r) return false;
  const engine::Bounds b = r->bounds();
  box = engine::Vec4(1e9f, 1e9f, -1e9f, -1e9f);
  for (int i = 0; i < 8; ++i) {
    const engine::Vec3 corner(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                              i & 4 ? b.max().z : b.min().z);
    const engine::Vec3 s = cam->worldToScreen(corner);
    if (s.z <= 0.f) return false;
    box = engine::Vec4(std::min(box.x, s.x), std::min(box.y, s.y), std::max(box.z, s.x), std::max(box.w, s.y));
  }
  return true;
}

bool RaceAutoPlayer::runnerFeet(engine::Vec2& feet) const {
  engine::Camera* cam = engine::Camera::main(scene());
  engine::GameObject* r = runner.get();
  if (!cam || !r) return false;
  const engine::Vec3 s = cam->worldToScreen(r->transform().position());
  feet = engine::Vec2(s.x, s.y);
  return s.z > 0.f;
}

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
        if (!o || (screenBox(*o, box) && box.z < feet.x)) {
          ++next_;  // gone, or already behind the runner
          continue;
        }
        if (screenBox(*o, box) && box.x - feet.x <= triggerGap) {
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
