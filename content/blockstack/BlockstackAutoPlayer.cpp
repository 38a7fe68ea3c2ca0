/*
 * Taps through one synthetic finger, choosing the moment with a two-phase machine that update()
 * steps each frame. WaitTap counts frames until the start panel may be tapped; Playing asks
 * glowOnScreen() whether to keep waiting or to turn the block. The frame counters are the only
 * memory between frames, and the finger is advanced last, after the phases have given their
 * orders.
 */
#include "content/blockstack/BlockstackAutoPlayer.h"

#include "core/EndSHowUi.h"
#include "core/TapStartShow.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "modes/blockstack/CreateTetrisBlock.h"
#include "modes/blockstack/TetrisCube.h"

namespace content {

namespace {
/// The logical canvas, pixels.
constexpr float kCanvasW = 1080.f, kCanvasH = 1920.f;
}  // namespace

// A missing camera or lane gives false, which the caller counts as a dark frame. The z test drops
// points behind the camera, whose x and y could still fall inside the canvas.
bool BlockstackAutoPlayer::glowOnScreen() const {
  engine::Camera* cam = engine::Camera::main(scene());
  CreateTetrisBlock* field = lane.get();
  if (!cam || !field) return false;
  for (const auto& h : field->cubes()) {
    TetrisCube* c = h.get();
    engine::ParticleSystem* glow = c ? c->particle.get() : nullptr;
    if (!glow || !glow->isPlaying() || !glow->isActiveAndEnabled()) continue;
    const engine::Vec3 s = cam->worldToScreen(glow->transform().position());
    if (s.z > 0.f && s.x >= 0.f && s.x <= kCanvasW && s.y >= 0.f && s.y <= kCanvasH) return true;
  }
  return false;
}

void BlockstackAutoPlayer::update() {
  if (!finger_) finger_.emplace(scene().input());
  ++frames_;
  const bool panelShown = TapStartShow::singleton && TapStartShow::singleton->gameObject().activeInHierarchy();
  // Just after the start tap the panel may still show, and the busy test keeps that moment from
  // being taken for a restart.
  if (panelShown && phase_ == Phase::Playing && !finger_->busy()) {
    finger_->cancel();
    phase_ = Phase::WaitTap;
    frames_ = 0;
  }
  switch (phase_) {
    case Phase::WaitTap:
      if (panelShown && frames_ >= tapDelayFrames && !finger_->busy()) {
        finger_->tap(tapPoint);
        phase_ = Phase::Playing;
        sinceTap_ = 0;
        dark_ = 0;
      }
      break;
    case Phase::Playing: {
      ++sinceTap_;
      dark_ = glowOnScreen() ? 0 : dark_ + 1;
      // The level is on while neither the start panel nor the end screen's next button shows.
      EndSHowUi* end = EndSHowUi::singleton;
      const bool over = end && end->nextObj && end->nextObj->activeInHierarchy();
      const bool playing = !panelShown && !over;
      // A tap leaves dark_ as it is, so with the default 3 and 7 a lane that stays dark is tapped
      // again after 7 frames, if the finger is idle.
      if (playing && !finger_->busy() && dark_ >= settleFrames && sinceTap_ >= tapGapFrames) {
        finger_->tap(tapPoint);
        sinceTap_ = 0;
      }
      break;
    }
  }
  finger_->update();
}

}  // namespace content
