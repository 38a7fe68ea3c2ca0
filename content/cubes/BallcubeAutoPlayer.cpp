#include "content/cubes/BallcubeAutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "content/cubes/BallcubeSet.h"
#include "core/EndSHowUi.h"
#include "core/TapStartShow.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "modes/pushbounce/BallCube.h"

namespace content {

namespace {

bool shown(const engine::Handle<engine::GameObject>& h) {
  const engine::GameObject* o = h.get();
  return o && o->activeInHierarchy();
}

}  // namespace

std::optional<engine::Vec3> BallcubeAutoPlayer::holeDirection() const {
  const BallcubeLevel* l = level.get();
  engine::Camera* cam = engine::Camera::main(scene());
  if (!l || !cam) return std::nullopt;
  const engine::GameObject* cube = l->view().cube.get();
  const engine::GameObject* rim = l->view().holeRim.get();
  if (!cube || !rim) return std::nullopt;
  // Back from the screen into the world: the drawn centre and rim at their drawn depths.
  const engine::Vec3 c = cam->screenToWorld(cam->worldToScreen(cube->transform().position()));
  const engine::Vec3 r = cam->screenToWorld(cam->worldToScreen(rim->transform().position()));
  const engine::Vec3 d = r - c;
  const float len = glm::length(d);
  if (len < 1e-4f) return std::nullopt;
  return d / len;
}

std::optional<engine::Vec3> BallcubeAutoPlayer::ballOffset() const {
  const BallcubeLevel* l = level.get();
  engine::Camera* cam = engine::Camera::main(scene());
  if (!l || !cam) return std::nullopt;
  const engine::GameObject* cube = l->view().cube.get();
  const engine::GameObject* ball = l->view().ball.get();
  if (!cube || !ball) return std::nullopt;
  return cam->screenToWorld(cam->worldToScreen(ball->transform().position())) -
         cam->screenToWorld(cam->worldToScreen(cube->transform().position()));
}

void BallcubeAutoPlayer::drag(engine::Vec2 d) {
  engine::Camera* cam = engine::Camera::main(scene());
  const engine::Vec2 screen = cam ? cam->screenSize() : engine::Vec2(1080.f, 1920.f);
  if (!holding_) {
    if (!finger_->busy()) {
      finger_->press(fingerHome);
      holding_ = true;
    }
    return;
  }
  const engine::Vec2 to = finger_->position() + d;
  if (to.x < 80.f || to.x > screen.x - 80.f || to.y < 200.f || to.y > screen.y - 200.f) {
    finger_->release();
    holding_ = false;
    return;
  }
  finger_->dragTo(to, 1);
}

void BallcubeAutoPlayer::update() {
  if (!finger_) finger_.emplace(scene().input());
  ++frames_;
  const bool panelShown = TapStartShow::singleton && TapStartShow::singleton->gameObject().activeInHierarchy();
  const bool endShown = EndSHowUi::singleton && shown(EndSHowUi::singleton->nextObj);
  if (panelShown && phase_ != Phase::WaitTap) {
    finger_->cancel();
    holding_ = false;
    phase_ = Phase::WaitTap;
    frames_ = 0;
  }
  switch (phase_) {
    case Phase::WaitTap:
      if (panelShown && frames_ >= tapDelayFrames && !finger_->busy()) {
        finger_->tap(fingerHome);
        phase_ = Phase::Playing;
      }
      break;
    case Phase::Playing: {
      if (endShown) {
        if (holding_) finger_->release();
        holding_ = false;
        phase_ = Phase::Over;
        break;
      }
      const std::optional<engine::Vec3> h = holeDirection();
      if (!h) break;
      // Where the hole should point: down, tipped a little so that the ball's side of the bottom is
      // the higher one and the ball rolls over the hole.
      engine::Vec3 goal(0.f, -1.f, 0.f);
      if (const std::optional<engine::Vec3> b = ballOffset(); b && -h->y > 0.9f)
        goal = glm::normalize(engine::Vec3(tilt * b->x, -1.f, tilt * b->z));
      const auto turned = [&](engine::Vec2 d) {
        return engine::fromEuler(engine::Vec3(BallCube::kDegreesPerPixel * d.y, -BallCube::kDegreesPerPixel * d.x, 0.f)) * *h;
      };
      engine::Vec2 best(0.f);
      if (-h->y < 0.9f) {
        // Far from the bottom, one turn at a time (a drag (dx, dy) turns the cube by (0.2 dy, -0.2 dx,
        // 0) degrees about the world's axes; the camera looks along +z): a sideways drag swings the
        // hole round the vertical until it faces the camera or away from it, then an up or down drag
        // tips it to the bottom.
        const float s = std::clamp(step * std::sqrt(std::max(0.05f, 1.f + h->y)), 2.f, step);
        if (std::abs(h->x) > 0.06f) {
          const float sx = std::clamp(step * std::abs(h->x) * 3.f, 2.f, step);
          best = std::abs(turned({sx, 0.f}).x) < std::abs(turned({-sx, 0.f}).x) ? engine::Vec2(sx, 0.f) : engine::Vec2(-sx, 0.f);
        } else {
          best = -turned({0.f, s}).y > -turned({0.f, -s}).y ? engine::Vec2(0.f, s) : engine::Vec2(0.f, -s);
        }
      } else {
        // Near it: the small drag that brings the hole closest to where it should point.
        // A sideways drag only swings the hole's tip round the vertical, so it takes bigger steps.
        const float s = std::clamp(40.f * glm::length(*h - goal), 0.5f, 4.f);
        float bestErr = glm::length(*h - goal);
        for (engine::Vec2 d : {engine::Vec2(10.f, 0.f), engine::Vec2(-10.f, 0.f), engine::Vec2(2.5f, 0.f), engine::Vec2(-2.5f, 0.f),
                               engine::Vec2(0.f, s), engine::Vec2(0.f, -s)})
          if (const float err = glm::length(turned(d) - goal); err < bestErr) {
            bestErr = err;
            best = d;
          }
        if (best == engine::Vec2(0.f)) break;
      }
      drag(best);
      break;
    }
    case Phase::Over:
      break;
  }
  finger_->update();
}

}  // namespace content
