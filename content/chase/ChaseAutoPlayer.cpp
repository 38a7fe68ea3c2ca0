#include "content/chase/ChaseAutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "content/chase/ChaseStage.h"
#include "core/GameStatusManager.h"
#include "core/TapStartShow.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"

namespace content {

namespace {
using engine::Vec2;
using engine::Vec3;
}  // namespace

bool ChaseAutoPlayer::toGround(Vec3 world, Vec2& out) const {
  engine::Camera* cam = engine::Camera::main(scene());
  if (!cam) return false;
  const Vec3 s = cam->worldToScreen(world);
  if (s.z <= 0.f) return false;
  const engine::Ray ray = cam->screenPointToRay(Vec2(s.x, s.y));
  if (std::fabs(ray.direction.y) < 1e-5f) return false;
  const float t = -ray.origin.y / ray.direction.y;
  if (t <= 0.f) return false;
  const Vec3 p = ray.at(t);
  out = Vec2(p.x, p.z);
  return true;
}

Vec2 ChaseAutoPlayer::choose(Vec2 at) const {
  // The crystal worth the most: near the hero, far from every chaser, not behind one.
  const Vec2* best = nullptr;
  float bestScore = 1e9f;
  for (const Vec2& c : crystals_) {
    float score = glm::length(c - at);
    for (const Vec2& e : chasers_) {
      const float d = glm::length(c - e);
      score += 12.f / std::max(d, 0.5f);
      // A crystal past a chaser costs a detour.
      const Vec2 to = c - at;
      const float len = glm::length(to);
      if (len > 1e-3f) {
        const float along = glm::dot(e - at, to) / len;
        const float side = std::fabs((e - at).x * to.y - (e - at).y * to.x) / len;
        if (along > 0.f && along < len + 1.f && side < 2.5f) score += 8.f;
      }
    }
    if (score < bestScore) {
      bestScore = score;
      best = &c;
    }
  }
  Vec2 want = best ? *best - at : Vec2(0.f);
  if (glm::length(want) > 1e-3f) want = glm::normalize(want);
  // Veer off every chaser within reach, the nearer the harder.
  Vec2 flee(0.f);
  for (const Vec2& e : chasers_) {
    const Vec2 away = at - e;
    const float d = glm::length(away);
    if (d < veerWithin && d > 1e-3f) flee += away / d * ((veerWithin - d) / veerWithin) * 4.f;
  }
  Vec2 dir = want + flee;
  // Keep off the edges.
  const float r = kChaseHalf - edgeMargin;
  if (at.x > r) dir.x -= (at.x - r) * 3.f;
  if (at.x < -r) dir.x += (-r - at.x) * 3.f;
  if (at.y > r) dir.y -= (at.y - r) * 3.f;
  if (at.y < -r) dir.y += (-r - at.y) * 3.f;
  if (glm::length(dir) < 1e-3f) {
    // Cornered between pulls: sidestep the nearest chaser.
    if (!chasers_.empty()) {
      const Vec2 away = at - chasers_.front();
      dir = Vec2(-away.y, away.x);
    } else {
      dir = Vec2(0.f, 1.f);
    }
  }
  // Never walk off: if the step ahead leaves the island, slide along the edge.
  Vec2 d = glm::normalize(dir);
  const Vec2 ahead = at + d * 0.8f;
  const float hard = kChaseHalf - 0.5f;
  if (std::fabs(ahead.x) > hard) d.x = 0.f;
  if (std::fabs(ahead.y) > hard) d.y = 0.f;
  if (glm::length(d) < 1e-3f) d = Vec2(-at.x, -at.y);
  return glm::normalize(d);
}

void ChaseAutoPlayer::update() {
  if (!finger_) finger_.emplace(scene().input());
  ++frames_;
  const bool panelShown = TapStartShow::singleton && TapStartShow::singleton->gameObject().activeInHierarchy();
  const GameState state = GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
  if (panelShown && phase_ != Phase::WaitTap && !finger_->busy()) {
    phase_ = Phase::WaitTap;
    frames_ = 0;
  }
  switch (phase_) {
    case Phase::WaitTap:
      if (frames_ >= tapDelayFrames && !finger_->busy()) {
        finger_->tap(tapPoint);
        phase_ = Phase::Tapping;
      }
      break;
    case Phase::Tapping:
      if (!finger_->busy()) phase_ = Phase::Playing;
      break;
    case Phase::Playing: {
      if (state != GameState::Play) {
        if (state != GameState::WaitPlay) {
          finger_->cancel();
          phase_ = Phase::Done;
        }
        break;
      }
      Vec2 at;
      if (!hero || !toGround(hero->transform().position(), at)) break;
      crystals_.clear();
      for (engine::GameObject* c : scene().findAllWithTag("Crystal")) {
        Vec2 g;
        if (toGround(c->transform().position(), g)) crystals_.push_back(g);
      }
      chasers_.clear();
      for (engine::GameObject* c : scene().findAllWithTag("AiPlayer")) {
        Vec2 g;
        if (toGround(c->transform().position(), g)) chasers_.push_back(g);
      }
      if (crystals_.empty()) break;
      const Vec2 heading = choose(at);
      if (!finger_->busy())
        finger_->press(stickPoint);
      else
        finger_->dragTo(stickPoint + heading * pull, 1);
      break;
    }
    case Phase::Done:
      if (panelShown) {
        phase_ = Phase::WaitTap;
        frames_ = 0;
      }
      break;
  }
  finger_->update();
}

}  // namespace content
