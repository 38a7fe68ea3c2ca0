/*
 * Plays the arena by turning the scene into two finger gestures, one for the stick and one for the
 * dash button. In play, each update projects the hero, crystals and bars onto the ground, marks
 * blocked grid cells, searches them for a way to a crystal, tests the turn toward it and then
 * moves the fingers. The steps share member state, so their order matters: look() fills the lists
 * that markBlocked() reads, and plan() needs both. Ground points are Vec2 values whose y holds
 * world z.
 */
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
/// The walk as the bot foresees it: each physics step the hero turns this share of the way and
/// walks this far (the mover's defaults), for this many steps.
constexpr float kTurnShare = 0.06f;
constexpr float kStepLength = 0.05f;
constexpr int kArcSteps = 30;
/// How far a dash carries the hero (30 physics steps of 0.02 s), world units.
constexpr float kDashLength = 0.6f;
constexpr float kPi = 3.14159265f;
/// The ground grid the bot plans its way on: cells of kCell units over the whole island.
constexpr float kCell = 0.25f;
// Adding 0.5 before the cast rounds to the nearest count, so a quotient such as 39.9999 gives 40
// cells, not 39.
constexpr int kCellsX = static_cast<int>(2.f * kIslandHalfWidth / kCell + 0.5f);
constexpr int kCellsZ = static_cast<int>(2.f * kIslandHalfDepth / kCell + 0.5f);

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

// Projects the point to the screen and casts a ray back through that pixel onto the plane, so a
// point off the plane shifts along the line of sight. It fails without a main camera, for a point
// behind it, or when the ray runs nearly level or away from the plane; out is then left unchanged.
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
    // The radius is half the distance between the projected ends, so the circle covers the bar's
    // whole turn, not just its present angle.
    bars_.push_back({(a + e) * 0.5f, e, 0.5f * glm::length(e - a)});
  }
}

// Row-major cell index, or -1 off the grid. floor matters just outside the edge: -0.1 / 0.25 is
// -0.4, which a plain cast would turn into cell 0 instead of -1.
static int cellOf(Vec2 p) {
  const int ix = static_cast<int>(std::floor((p.x + kIslandHalfWidth) / kCell));
  const int iz = static_cast<int>(std::floor((p.y + kIslandHalfDepth) / kCell));
  if (ix < 0 || iz < 0 || ix >= kCellsX || iz >= kCellsZ) return -1;
  return iz * kCellsX + ix;
}

static Vec2 centreOf(int cell) {
  return Vec2(-kIslandHalfWidth + kCell * (static_cast<float>(cell % kCellsX) + 0.5f),
              -kIslandHalfDepth + kCell * (static_cast<float>(cell / kCellsX) + 0.5f));
}

void ArenaAutoPlayer::markBlocked(float margin, float edge) {
  blocked_.assign(static_cast<size_t>(kCellsX * kCellsZ), 0);
  for (int c = 0; c < kCellsX * kCellsZ; ++c) {
    const Vec2 p = centreOf(c);
    bool b = std::fabs(p.x) > kIslandHalfWidth - edge || std::fabs(p.y) > kIslandHalfDepth - edge;
    // With a margin of 0.5 the hero's centre stays bar.radius + 0.78 from the bar's centre; with
    // the tight 0.05 it is bar.radius + 0.33.
    for (const Bar& bar : bars_)
      b = b || glm::length(p - bar.centre) < bar.radius + kHeroRadius + margin;
    blocked_[static_cast<size_t>(c)] = b;
  }
}

bool ArenaAutoPlayer::blockedAt(Vec2 p) const {
  const int c = cellOf(p);
  return c < 0 || blocked_[static_cast<size_t>(c)];
}

// Breadth-first search over eight neighbours. Diagonal steps cost the same as straight ones, so
// the crystal found is nearest by cell count, not by length. In from_, -2 means unvisited, -1
// marks the start and other values name the previous cell. The start cell is not tested against
// blocked_, so a hero inside a margin can still leave through an open neighbour.
bool ArenaAutoPlayer::plan(Vec2 at, Vec2& waypoint) {
  const int startCell = cellOf(at);
  if (startCell < 0) return false;
  std::vector<int> goals(static_cast<size_t>(kCellsX * kCellsZ), 0);
  for (Vec2 c : crystals_)
    if (int g = cellOf(c); g >= 0) goals[static_cast<size_t>(g)] = 1;
  from_.assign(goals.size(), -2);
  std::vector<int> queue{startCell};
  from_[static_cast<size_t>(startCell)] = -1;
  int found = -1;
  for (size_t head = 0; head < queue.size() && found < 0; ++head) {
    const int c = queue[head];
    if (goals[static_cast<size_t>(c)]) {
      found = c;
      break;
    }
    const int cx = c % kCellsX, cz = c / kCellsX;
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = cx + dx, nz = cz + dz;
        if ((dx == 0 && dz == 0) || nx < 0 || nz < 0 || nx >= kCellsX || nz >= kCellsZ) continue;
        const int n = nz * kCellsX + nx;
        // Crystal cells may lie in the margin: they are the goal.
        if (from_[static_cast<size_t>(n)] != -2 || (blocked_[static_cast<size_t>(n)] && !goals[static_cast<size_t>(n)]))
          continue;
        from_[static_cast<size_t>(n)] = c;
        queue.push_back(n);
      }
  }
  if (found < 0) return false;
  std::vector<int> path;
  for (int c = found; c >= 0; c = from_[static_cast<size_t>(c)]) path.push_back(c);
  std::reverse(path.begin(), path.end());
  // The farthest point of the way that a straight walk reaches without crossing a blocked cell.
  waypoint = centreOf(path.back());
  // Tries the path from its far end back, sampling the straight line every 0.125 units. Index 1 is
  // accepted even when its line is not clear, so the hero still gets a next step. A one-cell path
  // skips the loop and keeps the cell's centre.
  for (size_t i = path.size(); i-- > 1;) {
    const Vec2 p = centreOf(path[i]);
    bool clear = true;
    const float len = glm::length(p - at);
    for (float t = kCell * 0.5f; t < len && clear; t += kCell * 0.5f) {
      const Vec2 q = at + (p - at) * (t / len);
      clear = !blockedAt(q) || goals[static_cast<size_t>(cellOf(q))];
    }
    if (clear || i == 1) {
      // For the last cell, aim at the crystal itself rather than the cell's centre, which can be
      // off by half a cell on each axis.
      waypoint = i + 1 == path.size() ? *std::min_element(crystals_.begin(), crystals_.end(), [&](Vec2 a, Vec2 b) {
        return glm::length(a - p) < glm::length(b - p);
      }) : p;
      break;
    }
  }
  return true;
}

// Simulates 30 steps of 0.05, a walk of 1.5 units. Each step closes 6% of the remaining angle, so
// about 16% of the turn is still left at the end (0.94 to the 30th power).
bool ArenaAutoPlayer::arcClear(Vec2 at, Vec2 facing, Vec2 dir) const {
  float heading = std::atan2(facing.y, facing.x);
  const float want = std::atan2(dir.y, dir.x);
  Vec2 p = at;
  for (int step = 0; step < kArcSteps; ++step) {
    float turn = want - heading;
    // Wraps the turn to the short way round: from 170 to -170 degrees the raw difference is -340,
    // which becomes +20.
    turn = std::remainder(turn, 2.f * kPi);
    heading += kTurnShare * turn;
    p += kStepLength * Vec2(std::cos(heading), std::sin(heading));
    if (std::fabs(p.x) > kIslandHalfWidth - 0.35f || std::fabs(p.y) > kIslandHalfDepth - 0.35f) return false;
    for (const Bar& b : bars_)
      if (glm::length(p - b.centre) < b.radius + kHeroRadius + 0.15f) return false;
  }
  return true;
}

// A missing button is never ready, but a button without a cover or cover image counts as ready.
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
    // Matches bars by index with the previous frame; a bar with no earlier end is taken as coming.
    if (i < lastEnds_.size()) {
      // For a fixed offset, the cross product grows with the sine of the angle between bar and
      // hero. Going from 30 to 20 degrees shrinks it from 0.5 to 0.34 of its maximum, so the bar
      // is closing in; a sign change means it has just swept across the hero's direction.
      const float before = cross(lastEnds_[i] - b.centre, off), now = cross(b.end - b.centre, off);
      coming = std::signbit(before) == std::signbit(now) ? std::fabs(now) < std::fabs(before) : true;
    }
    if (!coming) continue;
    // Away from the bar, or to either side of it, wherever the dash lands clear of the edges and
    // of every sweep.
    const Vec2 away = off / glm::length(off);
    // Listed in order of preference; the first direction with a clear landing wins. heading_
    // already holds this frame's stick direction.
    const Vec2 choices[] = {away, Vec2(-away.y, away.x), Vec2(away.y, -away.x), heading_};
    const Vec2* pick = nullptr;
    for (const Vec2& d : choices) {
      const Vec2 land = at + d * kDashLength;
      bool safe = std::fabs(land.x) < kIslandHalfWidth - 0.4f && std::fabs(land.y) < kIslandHalfDepth - 0.4f;
      for (const Bar& other : bars_)
        safe = safe && glm::length(land - other.centre) > other.radius + kHeroRadius + 0.1f;
      if (safe) {
        pick = &d;
        break;
      }
    }
    if (!pick) return;
    const engine::Vec3 button = skillButton->transform().position();
    const Vec2 from(button.x, button.y);
    thumb_->press(from);
    thumb_->dragTo(from + *pick * pull, 3);
    // update() counts this down in the same frame, so 5 becomes 4 at once and the release comes
    // four playing updates later.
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
  // Also catches a start tap that left the panel open: once the finger is idle, the wait begins
  // again and the tap is repeated.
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
      // WaitPlay, also assumed when there is no status manager, just waits; any other state
      // besides Play ends the run and lifts both fingers.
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
      // The way round the bars' sweeps with a clear margin; failing that, a tight one; failing that
      // (a crystal closed in), straight at the nearest crystal, dashing past the bar in the way.
      Vec2 waypoint;
      markBlocked(sweepMargin, edgeMargin);
      if (!plan(at, waypoint)) {
        markBlocked(0.05f, 0.3f);
        if (!plan(at, waypoint))
          waypoint = *std::min_element(crystals_.begin(), crystals_.end(), [&](Vec2 a, Vec2 b) {
            return glm::length(a - at) < glm::length(b - at);
          });
      }
      // Normalizing a zero-length vector would give NaN, so a hero already at the waypoint keeps
      // its last heading.
      Vec2 want = glm::length(waypoint - at) > 1e-3f ? glm::normalize(waypoint - at) : heading_;
      // The hero turns while it walks: if the turn toward the way would swing it into a sweep or
      // off the edge, hold the stick along the nearest direction whose turn stays clear.
      Vec2 facing = heading_;
      const engine::Transform& ht = hero->transform();
      Vec2 ahead;
      if (toGround(ht.position() + ht.forward(), 0.f, ahead) && glm::length(ahead - at) > 1e-3f)
        facing = glm::normalize(ahead - at);
      if (!arcClear(at, facing, want)) {
        const float base = std::atan2(want.y, want.x);
        // Fans out in 15-degree steps, trying both sides before widening, up to straight back. If
        // no direction is clear, want stays as planned.
        for (int k = 1; k <= 12; ++k) {
          bool found = false;
          for (float side : {1.f, -1.f}) {
            const float a = base + side * static_cast<float>(k) * kPi / 12.f;
            const Vec2 d(std::cos(a), std::sin(a));
            if (arcClear(at, facing, d)) {
              want = d;
              found = true;
              break;
            }
          }
          if (found) break;
        }
      }
      heading_ = want;
      if (!stick_->busy()) stick_->press(stickPoint);
      else stick_->dragTo(stickPoint + heading_ * pull, 1);
      tryDash(at);
      // Saved after tryDash(), which needs the previous frame's ends to tell which way each bar
      // swings.
      lastEnds_.clear();
      for (const Bar& b : bars_) lastEnds_.push_back(b.end);
      if (dashFrames_ > 0 && --dashFrames_ == 0) thumb_->release();
      break;
    }
    case Phase::Done:
      // Reached with the panel shown only while the stick is still busy; otherwise the check above
      // has already left Done.
      if (panelShown) {
        phase_ = Phase::WaitTap;
        frames_ = 0;
      }
      break;
  }
  // Kept outside the switch so both fingers advance in every phase, even when Playing breaks out
  // early.
  stick_->update();
  thumb_->update();
}

}  // namespace content
