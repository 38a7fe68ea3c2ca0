/*
 * Steers the hero by turning screen positions into ground points and those into a stick direction.
 * In play, update() refills crystals_ and chasers_ each frame through toGround(), choose() scores
 * both lists and returns a unit heading, and the finger drags the stick that way. Ground points
 * are Vec2 values holding world x and z. The lists must be filled before choose() runs, since it
 * reads them as members.
 */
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

// Projects the point to the screen, then follows that pixel's ray to the plane y = 0. A ray from
// height 10 with direction y of -0.5 gets t = 20. A point above the ground therefore lands farther
// from the camera than its own foot. On false, out is left untouched.
bool ChaseAutoPlayer::toGround(Vec3 world, Vec2& out) const {
  engine::Camera* cam = engine::Camera::main(scene());
  if (!cam) return false;
  const Vec3 s = cam->worldToScreen(world);
  if (s.z <= 0.f) return false;
  const engine::Ray ray = cam->screenPointToRay(Vec2(s.x, s.y));
  // A ray almost level with the ground would divide by nearly zero; one that meets the plane
  // behind its origin is refused below.
  if (std::fabs(ray.direction.y) < 1e-5f) return false;
  const float t = -ray.origin.y / ray.direction.y;
  if (t <= 0.f) return false;
  const Vec3 p = ray.at(t);
  out = Vec2(p.x, p.z);
  return true;
}

// Works in two passes: first the crystal with the lowest cost, then the heading with the highest
// worth. Without crystals the pull is zero and just chasers and edges count.
Vec2 ChaseAutoPlayer::choose(Vec2 at) const {
  // The crystal worth the most: near the hero, far from every chaser, not behind one.
  const Vec2* best = nullptr;
  float bestScore = 1e9f;
  for (const Vec2& c : crystals_) {
    float score = glm::length(c - at);
    for (const Vec2& e : chasers_) {
      const float d = glm::length(c - e);
      // Costs are in walking units: a chaser 4 units from the crystal adds 3, as much as 3 more
      // units of distance. The floor of 0.5 caps this at 24 per chaser.
      score += 12.f / std::max(d, 0.5f);
      // A crystal past a chaser costs a detour.
      const Vec2 to = c - at;
      const float len = glm::length(to);
      if (len > 1e-3f) {
        // The dot product gives how far along the path the chaser stands, the cross product how
        // far to its side. One ahead of the hero, less than 2.5 units off the path and less than 1
        // past the crystal, adds 8.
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
  // Normalizing a near-zero vector would divide by zero, so a hero standing on the crystal keeps
  // the tiny vector.
  if (glm::length(want) > 1e-3f) want = glm::normalize(want);
  // Of a ring of headings, the one whose next stretch leads toward the crystal, stays out of every
  // chaser's reach (a chaser within veerWithin of it pushes the harder the nearer) and keeps inside
  // the edges; a step toward the very edge is taken only when no other is left.
  constexpr int kHeadings = 24;
  constexpr float kStretch = 1.5f;  // about half a second of walking
  constexpr float kTwoPi = 6.2831853f;
  const float r = kChaseHalf - edgeMargin;
  const float hard = kChaseHalf - 0.5f;
  Vec2 bestHeading(0.f);
  float bestWorth = -1e9f;
  for (int k = 0; k < kHeadings; ++k) {
    const float angle = kTwoPi * static_cast<float>(k) / kHeadings;
    const Vec2 d(std::cos(angle), std::sin(angle));
    const Vec2 next = at + d * kStretch;
    float worth = glm::dot(d, want);
    for (const Vec2& e : chasers_) {
      const float near = glm::length(next - e);
      // With the defaults, ending 1.5 units from a chaser costs (3 - 1.5) / 3 * 12 = 6, which
      // outweighs the crystal's pull of at most 1.
      if (near < veerWithin) worth -= (veerWithin - near) / veerWithin * veerPush;
    }
    worth -= 3.f * (std::max(0.f, std::fabs(next.x) - r) + std::max(0.f, std::fabs(next.y) - r));
    // Tested on a shorter step than the stretch. The penalty is finite, so when all headings cross
    // the edge they can still be ranked.
    const Vec2 step = at + d * 0.8f;
    if (std::fabs(step.x) > hard || std::fabs(step.y) > hard) worth -= 100.f;
    if (worth > bestWorth) {
      bestWorth = worth;
      bestHeading = d;
    }
  }
  return bestHeading;
}

void ChaseAutoPlayer::update() {
  if (!finger_) finger_.emplace(scene().input());
  ++frames_;
  const bool panelShown = TapStartShow::singleton && TapStartShow::singleton->gameObject().activeInHierarchy();
  const GameState state = GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
  // This also covers Tapping: if the panel is still up once the finger is idle, the bot returns to
  // WaitTap and taps again after the delay.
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
      // WaitPlay just waits for the round to begin. Any other state lets go of the stick and parks
      // the bot in Done until the panel returns.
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
      // The first pass puts the finger down at the stick's centre, and later frames drag it while
      // it is held. Ground x and z become screen x and y: heading (1, 0) with a pull of 110 drags
      // to (410, 560).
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
