/*
 * Steers the runner by turning the screen positions of wall footings, falling cubes and bombs into
 * one sideways goal per frame and dragging a synthetic finger towards it. While playing, update
 * first sets centre_, depth0_ and unit_, because see converts every point with them. target then
 * chooses the goal, using the positions kept in seen_ from the frame before to estimate speeds,
 * and steer turns the remaining error into a drag. The finger itself is updated last, in every
 * phase.
 */
#include "content/cubes/CubesAutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "content/cubes/CubesCourse.h"
#include "core/EndSHowUi.h"
#include "core/TapStartShow.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widgets.h"
#include "modes/collectslice/CubePlayerAcard.h"

namespace content {

namespace {

bool shown(const engine::Handle<engine::GameObject>& h) {
  const engine::GameObject* o = h.get();
  return o && o->activeInHierarchy();
}

// The lane, in cube widths either side of the middle, that the character can reach.
constexpr float kLaneHalf = 3.4f / kCubeSize;

}  // namespace

// Gives false, leaving out untouched, when there is no main camera or the point is not in front of
// it.
bool CubesAutoPlayer::see(engine::Vec3 world, Seen& out) const {
  engine::Camera* cam = engine::Camera::main(scene());
  if (!cam) return false;
  const engine::Vec3 s = cam->worldToScreen(world);
  if (s.z <= 0.01f) return false;
  out.depth = s.z;
  out.y = s.y;
  // The same sideways offset looks smaller the deeper it lies, and s.z / depth0_ undoes that. With
  // centre 540, depth0_ 10 and unit_ 100, a point at x 590 and depth 20 comes to 50 x 2 / 100 = 1
  // cube width.
  out.x = (s.x - centre_) * s.z / depth0_ / unit_;
  return true;
}

// Gives no goal only when the course handle is empty. Otherwise a near wall decides alone; failing
// that, the best falling cube is taken and then shifted away from bombs.
std::optional<float> CubesAutoPlayer::target(const Seen& character, float columnBottomY, float columnTopY) {
  CubesLevel* level = course.get();
  if (!level) return std::nullopt;
  const CubesCourseView& view = level->view();

  // The nearest wall ahead (or the one being passed): its stacks as the eye counts their cubes.
  std::optional<float> wallGoal;
  float wallAhead = std::numeric_limits<float>::max();
  for (const CubesWallView& w : view.walls) {
    float depth = 0.f;
    std::vector<std::pair<float, int>> stacks;  // (x, cubes seen)
    for (size_t i = 0; i < w.stacks.size(); ++i) {
      int n = 0;
      for (const auto& h : w.stacks[i]) {
        const engine::GameObject* cube = h.get();
        Seen s;
        // A cube that has been destroyed has an empty handle and adds nothing, so a stack counts
        // lower as it loses cubes.
        n += cube && see(cube->transform().position(), s);
      }
      const engine::GameObject* footing = i < w.footings.size() ? w.footings[i].get() : nullptr;
      Seen f;
      if (!footing || !see(footing->transform().position(), f)) continue;
      depth = f.depth;
      stacks.emplace_back(f.x, n);
    }
    // No footing was in view, so the wall's distance is unknown.
    if (depth == 0.f) continue;
    const float ahead = depth - character.depth;
    if (ahead < -2.5f || ahead > wallAhead) continue;  // passed, or a farther one
    wallAhead = ahead;
    // The lowest stack; among equals the one nearest the character.
    int best = std::numeric_limits<int>::max();
    // The first stack always beats the initial best, so a goal left by a farther wall is replaced
    // before it can be compared. With counts 3, 1, 1 at x -2, 0, 2 and the character at 1.5, the
    // goal becomes 2.
    for (const auto& [x, n] : stacks)
      if (n < best || (n == best && wallGoal && std::abs(x - character.x) < std::abs(*wallGoal - character.x))) {
        best = n;
        wallGoal = x;
      }
  }
  if (wallGoal && wallAhead < wallTakeover) return wallGoal;

  // The falling cubes and bombs.
  std::optional<float> cubeGoal;
  float cubeScore = std::numeric_limits<float>::max();
  std::vector<float> bombs;
  engine::GameObject* holder = view.course.get();
  if (holder)
    for (engine::Transform* t : holder->transform().children()) {
      engine::GameObject& o = t->gameObject();
      const bool bomb = o.name() == "Bomb";
      if (!bomb && o.name() != "BounceCube") continue;
      Seen s;
      if (!see(o.transform().position(), s)) continue;
      // Only what is still above the ground near the column counts.
      if (s.y < columnBottomY - 20.f) continue;
      // Its motion from the last frame, and where it will be when it is down at the column's top
      // (heights in cube sizes: the drawn cube width at the character's depth; a fall of g).
      const float h = (s.y - columnBottomY) / unit_, top = (columnTopY - columnBottomY) / unit_;
      float vx = 0.f, vy = 0.f;
      // A speed needs a sighting from exactly the previous frame; an older entry would give a
      // false jump, so the speed stays 0. The factor 60 turns a step per frame into one per second
      // at 60 frames a second.
      if (auto it = seen_.find(&o); it != seen_.end() && it->second.frame == frames_ - 1) {
        vx = (s.x - it->second.x) * 60.f;
        vy = (h - it->second.y) * 60.f;
      }
      seen_[&o] = {s.x, h, frames_};
      constexpr float g = 9.81f / kCubeSize;
      const float above = std::max(0.f, h - top);
      // Time to fall the height above under g, with upward speed positive. From rest and 4.905
      // world units up it is 1 second.
      const float fall = (vy + std::sqrt(vy * vy + 2.f * g * above)) / g;
      const float x = std::clamp(s.x + vx * std::min(fall, 1.5f), -kLaneHalf - 1.f, kLaneHalf + 1.f);
      if (bomb) {
        // A bomb is entered twice, where it is now and where it should land, so that both places
        // are avoided. Bombs still far above the column are ignored.
        if (s.y < columnTopY + 700.f) {
          bombs.push_back(s.x);
          bombs.push_back(x);
        }
        continue;
      }
      if (wallGoal && std::abs(x - *wallGoal) > 1.5f) continue;  // a wall is coming: stay near its low part
      // The cube coming down soonest, and not too far to reach.
      const float score = fall + 0.05f * std::abs(x - character.x);
      if (score < cubeScore) {
        cubeScore = score;
        cubeGoal = x;
      }
    }
  // Entries of things no longer seen are dropped now and then, so that the map does not keep
  // growing.
  if (frames_ % 120 == 0)
    std::erase_if(seen_, [this](const auto& kv) { return kv.second.frame < frames_ - 2; });
  float want = cubeGoal.value_or(wallGoal.value_or(lastGoal_.value_or(character.x)));
  const float clearance = bombClearance;
  // Stepping away from one bomb can lead next to another, hence a second pass. With a clearance of
  // 1.3, a bomb at 0 moves a goal of 0.5 to 1.4; if that would leave the lane, the other side of
  // the bomb is taken.
  for (int pass = 0; pass < 2; ++pass)
    for (float b : bombs) {
      if (std::abs(b - want) >= clearance) continue;
      const float away = want >= b ? 1.f : -1.f;
      float moved = b + away * (clearance + 0.1f);
      if (std::abs(moved) > kLaneHalf) moved = b - away * (clearance + 0.1f);
      want = moved;
    }
  return std::clamp(want, -kLaneHalf, kLaneHalf);
}

// Needs a finger already down: the first call only presses, and dragging starts with a later one.
void CubesAutoPlayer::steer(float errorPixels) {
  engine::Camera* cam = engine::Camera::main(scene());
  const engine::Vec2 screen = cam ? cam->screenSize() : engine::Vec2(1080.f, 1920.f);
  if (!holding_) {
    if (!finger_->busy()) {
      finger_->press(fingerHome);
      holding_ = true;
    }
    return;
  }
  if (std::abs(errorPixels) < deadBand) return;
  // An error of 200 pixels gives a drag of 16 with the default gain, and one of 1000 is cut from
  // 80 to 40.
  const float drag = std::clamp(errorPixels * gain, -maxDrag, maxDrag);
  const engine::Vec2 to = finger_->position() + engine::Vec2(drag, 0.f);
  // Close to the screen's edge the finger is lifted, and a later call presses again at fingerHome
  // with fresh room to drag.
  if (to.x < 60.f || to.x > screen.x - 60.f) {
    finger_->release();
    holding_ = false;
    return;
  }
  finger_->dragTo(to, 1);
}

void CubesAutoPlayer::update() {
  if (!finger_) finger_.emplace(scene().input());
  ++frames_;
  const bool panelShown = TapStartShow::singleton && TapStartShow::singleton->gameObject().activeInHierarchy();
  const bool endShown = EndSHowUi::singleton && shown(EndSHowUi::singleton->nextObj);
  // The start panel showing in any other phase means a new round, so the held finger and the old
  // goal are dropped and the tap delay is counted afresh.
  if (panelShown && phase_ != Phase::WaitTap) {
    finger_->cancel();
    holding_ = false;
    lastGoal_.reset();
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
        finger_->release();
        holding_ = false;
        phase_ = Phase::Over;
        break;
      }
      engine::Camera* cam = engine::Camera::main(scene());
      CubesLevel* level = course.get();
      const CubePlayerAcard* c = level ? level->character() : nullptr;
      if (!cam || !c) break;
      centre_ = 0.5f * cam->screenSize().x;
      const engine::Vec3 feet = c->transform().position();
      const engine::Vec3 s = cam->worldToScreen(feet);
      if (s.z <= 0.01f) break;
      depth0_ = s.z;
      // One column cube's drawn width at the character's depth.
      const engine::Vec3 side = cam->worldToScreen(feet + engine::Vec3(kCubeSize, 0.f, 0.f));
      // At least one pixel, because see and target divide by it.
      unit_ = std::max(1.f, std::abs(side.x - s.x));
      const Seen me{(s.x - centre_) / unit_, s.y, s.z};
      // The character stands on its column, so its own screen height marks the column's top, while
      // the point below it at y 0 marks the foot.
      const float bottomY = cam->worldToScreen(engine::Vec3(feet.x, 0.f, feet.z)).y;
      if (const std::optional<float> want = target(me, bottomY, s.y)) {
        lastGoal_ = want;
        steer((*want - me.x) * unit_);
      }
      break;
    }
    case Phase::Over:
      break;
  }
  finger_->update();
}

}  // namespace content
