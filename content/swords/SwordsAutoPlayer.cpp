#include "content/swords/SwordsAutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "content/swords/SwordsCourse.h"
#include "core/EndSHowUi.h"
#include "core/TapStartShow.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Labels.h"
#include "engine/render/Renderer.h"

namespace content {

namespace {

bool shown(const engine::Handle<engine::GameObject>& h) {
  const engine::GameObject* o = h.get();
  return o && o->activeInHierarchy();
}

}  // namespace

int SwordsAutoPlayer::Value(const std::string& label, int count) {
  if (label.size() < 2) return std::numeric_limits<int>::min();
  if (label == "??") return count - 1;  // a gamble: mostly a loss
  const int n = std::atoi(label.c_str() + 1);
  if (label[0] == '+') return count + n;
  if (label[0] == 'X') return count * n;
  return std::numeric_limits<int>::min();
}

bool SwordsAutoPlayer::see(engine::Vec3 world, Seen& out) const {
  engine::Camera* cam = engine::Camera::main(scene());
  if (!cam) return false;
  const engine::Vec3 s = cam->worldToScreen(world);
  if (s.z <= 0.01f) return false;
  out.depth = s.z;
  out.x = centre_ + (s.x - centre_) * s.z / runnerDepth_;
  return true;
}

bool SwordsAutoPlayer::span(engine::GameObject& o, float& left, float& right, float& nearDepth, float& farDepth) const {
  // The object's own drawing, or (a figure) everything drawn below it.
  engine::Bounds b;
  if (auto* r = o.getComponent<engine::Renderer>()) {
    b = r->bounds();
  } else {
    const auto parts = o.getComponentsInChildren<engine::MeshRenderer>();
    if (parts.empty()) return false;
    b = parts.front()->bounds();
    for (auto* p : parts) {
      const engine::Bounds pb = p->bounds();
      b.encapsulate(pb.min());
      b.encapsulate(pb.max());
    }
  }
  left = nearDepth = std::numeric_limits<float>::max();
  right = farDepth = std::numeric_limits<float>::lowest();
  for (int i = 0; i < 8; ++i) {
    const engine::Vec3 corner(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                              i & 4 ? b.max().z : b.min().z);
    Seen s;
    if (!see(corner, s)) return false;
    left = std::min(left, s.x);
    right = std::max(right, s.x);
    nearDepth = std::min(nearDepth, s.depth);
    farDepth = std::max(farDepth, s.depth);
  }
  return true;
}

std::optional<float> SwordsAutoPlayer::target(float runnerX, float runnerZ, float halfWidth) {
  SwordsLevel* level = course.get();
  if (!level) return std::nullopt;
  const SwordsCourseView& view = level->view();
  int count = 0;
  if (engine::TextLabel* l = countLabel.get()) count = std::atoi(l->text.c_str());

  // The nearest wall of panels ahead: its labels all stand at about the same depth.
  struct Label {
    Seen at;
    const std::string* text;
  };
  std::vector<Label> labels;
  float wallDepth = std::numeric_limits<float>::max();
  for (const auto& h : view.panelLabels) {
    engine::TextLabel* l = h.get();
    Seen s;
    // A label stands higher than the runner's feet, so it looks a little nearer: a wall counts as
    // ahead until the runner is at it.
    if (!l || !see(l->transform().position(), s) || s.depth < runnerDepth_ - 0.5f) continue;
    labels.push_back({s, &l->text});
    wallDepth = std::min(wallDepth, s.depth);
  }
  std::optional<float> goal;
  int best = std::numeric_limits<int>::min();
  for (const Label& l : labels) {
    if (std::abs(l.at.depth - wallDepth) > 1.f) continue;
    const int v = Value(*l.text, count);
    if (v > best || (v == best && goal && std::abs(l.at.x - runnerX) < std::abs(*goal - runnerX))) {
      best = v;
      goal = l.at.x;
    }
  }
  float want = goal.value_or(runnerX);

  // The lane between the side walls, kept a little inside their inner faces.
  float lo = std::numeric_limits<float>::lowest(), hi = std::numeric_limits<float>::max();
  // A side wall runs past the camera: what counts is where its inner face meets the runner's row.
  auto innerFace = [&](const engine::Handle<engine::GameObject>& h, bool leftSide, float& x) {
    engine::GameObject* w = h.get();
    auto* r = w ? w->getComponent<engine::Renderer>() : nullptr;
    if (!r) return false;
    const engine::Bounds b = r->bounds();
    Seen s;
    if (!see(engine::Vec3(leftSide ? b.max().x : b.min().x, 0.f, runnerZ), s)) return false;
    x = s.x;
    return true;
  };
  float face;
  if (innerFace(view.leftWall, true, face)) lo = face + 2.6f * halfWidth;
  if (innerFace(view.rightWall, false, face)) hi = face - 2.6f * halfWidth;

  // Blocks ahead (or alongside) before the wall of panels: pass them on the runner's side.
  struct Gap {
    float left, right, nearDepth;
  };
  std::vector<Gap> blocks;
  for (const auto& h : view.blocks) {
    engine::GameObject* b = h.get();
    Gap g;
    float farDepth;
    Seen centre;
    if (!b || !see(b->transform().position(), centre) || centre.depth > runnerDepth_ + blockLookAhead + 2.f ||
        centre.depth < runnerDepth_ - 3.f || !span(*b, g.left, g.right, g.nearDepth, farDepth))
      continue;
    if (farDepth < runnerDepth_ - 0.5f || g.nearDepth > runnerDepth_ + blockLookAhead) continue;
    if (goal && g.nearDepth > wallDepth) continue;
    const float room = halfWidth * (1.f + 2.f * blockMargin);
    g.left -= room;
    g.right += room;
    blocks.push_back(g);
  }
  std::sort(blocks.begin(), blocks.end(), [](const Gap& a, const Gap& b) { return a.nearDepth < b.nearDepth; });
  // Blocks side by side leave one way through: merge those that overlap once widened.
  for (size_t i = 0; i < blocks.size(); ++i)
    for (size_t j = i + 1; j < blocks.size(); ++j)
      if (std::abs(blocks[i].nearDepth - blocks[j].nearDepth) < 1.f && blocks[j].left < blocks[i].right &&
          blocks[i].left < blocks[j].right) {
        blocks[i].left = std::min(blocks[i].left, blocks[j].left);
        blocks[i].right = std::max(blocks[i].right, blocks[j].right);
        blocks.erase(blocks.begin() + static_cast<long>(j--));
      }
  for (const Gap& g : blocks) {
    if (want <= g.left || want >= g.right) continue;
    const bool leftOk = g.left > lo, rightOk = g.right < hi;
    // The side nearer the runner: it gets round soonest, and a goal straight behind the block
    // cannot make it swing from one side to the other.
    const bool goLeft = leftOk && (!rightOk || std::abs(runnerX - g.left) <= std::abs(g.right - runnerX));
    want = goLeft ? g.left - 2.f : g.right + 2.f;
    break;
  }
  return std::clamp(want, std::min(lo, hi), std::max(lo, hi));
}

void SwordsAutoPlayer::steer(float error) {
  const engine::Vec2 screen = engine::Camera::main(scene()) ? engine::Camera::main(scene())->screenSize()
                                                            : engine::Vec2(1080.f, 1920.f);
  if (!holding_) {
    if (!finger_->busy()) {
      finger_->press(fingerHome);
      holding_ = true;
    }
    return;
  }
  if (std::abs(error) < deadBand) return;
  const float drag = std::clamp(error * gain, -maxDrag, maxDrag);
  const engine::Vec2 to = finger_->position() + engine::Vec2(drag, 0.f);
  if (to.x < 60.f || to.x > screen.x - 60.f) {
    finger_->release();  // near the edge: lift and come down at home again
    holding_ = false;
    return;
  }
  finger_->dragTo(to, 1);
}

void SwordsAutoPlayer::update() {
  if (!finger_) finger_.emplace(scene().input());
  ++frames_;
  const bool panelShown = TapStartShow::singleton && TapStartShow::singleton->gameObject().activeInHierarchy();
  const bool endShown = EndSHowUi::singleton && shown(EndSHowUi::singleton->nextObj);
  if (panelShown && phase_ != Phase::WaitTap) {
    finger_->cancel();  // a restart: begin anew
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
        finger_->release();
        holding_ = false;
        phase_ = Phase::Over;
        break;
      }
      engine::Camera* cam = engine::Camera::main(scene());
      engine::GameObject* r = runner.get();
      if (!cam || !r) break;
      centre_ = 0.5f * cam->screenSize().x;
      const engine::Vec3 s = cam->worldToScreen(r->transform().position());
      if (s.z <= 0.01f) break;
      runnerDepth_ = s.z;
      float left, right, n, f;
      // The runner's own figure (not the swords round it) says how wide it looks.
      engine::GameObject* figure = r->findChild("Figure");
      const float halfWidth = figure && span(*figure, left, right, n, f) ? 0.5f * (right - left) : 30.f;
      if (const std::optional<float> want = target(s.x, r->transform().position().z, halfWidth)) steer(*want - s.x);
      break;
    }
    case Phase::Over:
      break;
  }
  finger_->update();
}

}  // namespace content
