#include "content/arena/ArenaAutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "content/arena/ArenaLayouts.h"
#include "core/GameStatusManager.h"
#include "core/TapStartShow.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widgets.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kHeroRadius = 0.28f;
constexpr float kPi = 3.14159265f;
constexpr int kDirections = 48;
/// Look-ahead of a candidate direction: points every kProbeStep units, kProbes of them.
constexpr int kProbes = 5;
constexpr float kProbeStep = 0.3f;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

bool ArenaAutoPlayer::toGround(Vec3 world, float height, Vec2& out) const {
  engine::Camera* cam = engine::Camera::main(scene());
  if (!cam) return false;
  const Vec3 s = cam->worldToScreen(world);
  if (s.z <= 0.f) return false;
  const engine::Ray ray = cam->screenPointToRay(Vec2(s.x, s.y));
  if (std::fabs(ray.direction.y) < 1e-5f) return false;
  const float t = (height - ray.origin.y) / ray.direction.y;
  if (t <= 0.f) return false;
  const Vec3 p = ray.at(t);
  out = Vec2(p.x, p.z);
  return true;
}

void ArenaAutoPlayer::look() {
  crystals_.clear();
  for (engine::GameObject* c : scene().findAllWithTag("Crystal")) {
    Vec2 g;
    if (toGround(c->transform().position(), 0.f, g)) crystals_.push_back(g);
  }
  bars_.clear();
  std::vector<Vec2> ends;
  for (engine::GameObject* b : scene().findAllWithTag("Bar")) {
    const engine::Transform& t = b->transform();
    Vec2 a, e;
    if (!toGround(t.position() - t.right() * kBarHalfLength, t.position().y, a) ||
        !toGround(t.position() + t.right() * kBarHalfLength, t.position().y, e))
      continue;
    bars_.push_back({(a + e) * 0.5f, e, 0.5f * glm::length(e - a)});
  }
}

Vec2 ArenaAutoPlayer::chooseDirection(Vec2 at, Vec2 target) const {
  const Vec2 toTarget = target - at;
  const float dist = glm::length(toTarget);
  const Vec2 want = dist > 1e-4f ? toTarget / dist : heading_;
  const float safeX = kIslandHalfWidth - edgeMargin, safeZ = kIslandHalfDepth - edgeMargin;
  Vec2 best = want;
  float bestScore = -1e9f;
  for (int i = 0; i < kDirections; ++i) {
    const float a = 2.f * kPi * static_cast<float>(i) / kDirections;
    const Vec2 d(std::cos(a), std::sin(a));
    float score = glm::dot(d, want) + 0.25f * glm::dot(d, heading_);
    for (int k = 1; k <= kProbes; ++k) {
      const float along = std::min(kProbeStep * static_cast<float>(k), dist);
      const Vec2 p = at + d * along;
      const float weight = 1.f / static_cast<float>(k);
      if (std::fabs(p.x) > safeX || std::fabs(p.y) > safeZ) score -= 4.f * weight;
      for (const Bar& b : bars_) {
        const float clear = glm::length(p - b.centre) - (b.radius + kHeroRadius + sweepMargin);
        if (clear < 0.f) score -= (3.f - 2.f * clear) * weight;
      }
    }
    if (score > bestScore) {
      bestScore = score;
      best = d;
    }
  }
  return best;
}

bool ArenaAutoPlayer::buttonReady() const {
  engine::GameObject* b = skillButton.get();
  if (!b) return false;
  const engine::GameObject* cover = b->findChild("Cooling");
  const auto* img = cover ? cover->getComponent<engine::UiImage>() : nullptr;
  return !img || img->fillAmount() <= 0.f;
}

void ArenaAutoPlayer::tryDash(Vec2 at) {
  if (thumb_->busy() || !buttonReady()) return;
  for (size_t i = 0; i < bars_.size(); ++i) {
    const Bar& b = bars_[i];
    const Vec2 off = at - b.centre;
    const float gap = glm::length(off) - (b.radius + kHeroRadius);
    if (gap > dashWithin || glm::length(off) < 1e-3f) continue;
    // Is the bar's end swinging toward the hero? Either end counts: the bar is symmetric.
    bool coming = true;
    if (i < lastEnds_.size()) {
      const float before = cross(lastEnds_[i] - b.centre, off), now = cross(b.end - b.centre, off);
      coming = std::signbit(before) == std::signbit(now) ? std::fabs(now) < std::fabs(before) : true;
    }
    if (!coming) continue;
    const Vec2 away = off / glm::length(off);
    const engine::Vec3 button = skillButton->transform().position();
    const Vec2 from(button.x, button.y);
    thumb_->press(from);
    thumb_->dragTo(from + away * pull, 3);
    dashFrames_ = 5;
    return;
  }
}

void ArenaAutoPlayer::update() {
  if (!stick_) stick_.emplace(scene().input());
  if (!thumb_) thumb_.emplace(scene().input(), 100000);
  ++frames_;
  const bool panelShown = TapStartShow::singleton && TapStartShow::singleton->gameObject().activeInHierarchy();
  const GameState state = GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
  if (panelShown && phase_ != Phase::WaitTap && !stick_->busy()) {
    // A restart: begin anew.
    phase_ = Phase::WaitTap;
    frames_ = 0;
  }
  switch (phase_) {
    case Phase::WaitTap:
      if (frames_ >= tapDelayFrames && !stick_->busy()) {
        stick_->tap(tapPoint);
        phase_ = Phase::Tapping;
      }
      break;
    case Phase::Tapping:
      if (!stick_->busy()) phase_ = Phase::Playing;
      break;
    case Phase::Playing: {
      if (state != GameState::Play) {
        if (state != GameState::WaitPlay) {
          stick_->cancel();
          thumb_->cancel();
          phase_ = Phase::Done;
        }
        break;
      }
      Vec2 at;
      if (!hero || !toGround(hero->transform().position(), 0.f, at)) break;
      look();
      if (crystals_.empty()) break;
      const Vec2 target = *std::min_element(crystals_.begin(), crystals_.end(), [&](Vec2 a, Vec2 b) {
        return glm::length(a - at) < glm::length(b - at);
      });
      heading_ = chooseDirection(at, target);
      if (!stick_->busy()) stick_->press(stickPoint);
      else stick_->dragTo(stickPoint + heading_ * pull, 1);
      tryDash(at);
      lastEnds_.clear();
      for (const Bar& b : bars_) lastEnds_.push_back(b.end);
      if (dashFrames_ > 0 && --dashFrames_ == 0) thumb_->release();
      break;
    }
    case Phase::Done:
      if (panelShown) {
        phase_ = Phase::WaitTap;
        frames_ = 0;
      }
      break;
  }
  stick_->update();
  thumb_->update();
}

}  // namespace content
