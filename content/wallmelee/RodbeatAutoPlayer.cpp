#include "content/wallmelee/RodbeatAutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/GameStatusManager.h"
#include "core/TapStartShow.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Labels.h"
#include "modes/wallmelee/AttackedObject.h"
#include "modes/wallmelee/CollectStacks.h"
#include "modes/wallmelee/StacksOneCube.h"
#include "modes/wallmelee/Wall.h"

namespace content {

namespace {
// The fighter's drawn height, feet to the middle of its rod's number, in fighter units.
constexpr float kFighterToLabel = 2.4f;
}  // namespace

bool RodbeatAutoPlayer::see(engine::Vec3 world, float fighterDepth, Seen& out) const {
  engine::Camera* cam = engine::Camera::main(scene());
  if (!cam || !(fighterDepth > 0.f)) return false;
  const engine::Vec3 s = cam->worldToScreen(world);
  if (s.z <= 0.01f) return false;
  out.depth = s.z;
  out.lateral = (s.x - 0.5f * cam->screenSize().x) * s.z / fighterDepth;
  return true;
}

void RodbeatAutoPlayer::refresh() {
  // Looked up again only when components came into the scene (a burst, a fresh course).
  if (scene().componentsAttached() == seenComponents_) return;
  seenComponents_ = scene().componentsAttached();
  walls_.clear();
  piles_.clear();
  targets_.clear();
  for (Wall* w : scene().findObjectsOfType<Wall>()) walls_.emplace_back(w);
  for (CollectStacks* p : scene().findObjectsOfType<CollectStacks>()) piles_.emplace_back(p);
  for (AttackedObject* a : scene().findObjectsOfType<AttackedObject>()) targets_.emplace_back(a);
}

std::optional<float> RodbeatAutoPlayer::goal(float fd, float fighterLateral, float unit) {
  refresh();
  // The next standing wall ahead.
  float wallDepth = std::numeric_limits<float>::max();
  std::optional<float> wallLateral;
  reference_ = nullptr;
  for (const auto& h : walls_) {
    Wall* w = h.get();
    Seen s;
    if (!w || w->IfBlast || !w->isActiveAndEnabled() || !see(w->transform().position(), fd, s) || s.depth < fd - 0.3f) continue;
    if (s.depth < wallDepth) {
      wallDepth = s.depth;
      wallLateral = s.lateral;
      reference_ = &w->gameObject();
      referenceLateral_ = s.lateral;
    }
  }
  // The second standing wall: piles beyond the next wall are lined up for while it is crossed.
  float secondDepth = std::numeric_limits<float>::max();
  for (const auto& h : walls_) {
    Wall* w = h.get();
    Seen s;
    if (!w || w->IfBlast || !w->isActiveAndEnabled() || !see(w->transform().position(), fd, s)) continue;
    if (s.depth > wallDepth + 0.5f && s.depth < secondDepth) secondDepth = s.depth;
  }
  // The richest pile lying before the next wall, else before the one after it.
  auto richest = [&](float from, float to) -> std::optional<float> {
    int best = 0;
    std::optional<float> at;
    for (const auto& h : piles_) {
      CollectStacks* pile = h.get();
      if (!pile || pile->ifCollect) continue;
      Seen s;
      if (!see(pile->transform().position(), fd, s) || s.depth < from || s.depth > to) continue;
      const int cubes = static_cast<int>(pile->gameObject().getComponentsInChildren<StacksOneCube>().size());
      if (cubes > best || (cubes == best && at && std::abs(s.lateral - fighterLateral) < std::abs(*at - fighterLateral))) {
        best = cubes;
        at = s.lateral;
      }
    }
    return at;
  };
  const std::optional<float> pileLateral = richest(fd + 0.2f, wallDepth);
  if (pileLateral) return pileLateral;
  // A monster before the wall, or the boss once no wall stands.
  std::optional<float> target;
  float targetDepth = std::numeric_limits<float>::max();
  for (const auto& h : targets_) {
    AttackedObject* a = h.get();
    if (!a || a->ifAttacked || !a->isActiveAndEnabled()) continue;
    const bool boss = a->gameObject().compareTag("Boss");
    if (boss && wallLateral) continue;
    Seen s;
    if (!see(a->transform().position(), fd, s) || s.depth < fd + 0.2f || s.depth > wallDepth) continue;
    if (boss) {
      reference_ = &a->gameObject();
      referenceLateral_ = s.lateral;
    }
    // Of two monsters, the one nearer the fighter's lane; the nearest ahead otherwise.
    const float cost = s.depth + 2.f * std::abs(s.lateral - fighterLateral) / std::max(unit, 1e-3f);
    if (cost < targetDepth) {
      targetDepth = cost;
      target = s.lateral;
    }
  }
  if (target) return target;
  if (const std::optional<float> later = richest(wallDepth, secondDepth)) return later;
  return wallLateral;
}

void RodbeatAutoPlayer::steer(float error, float unit) {
  (void)unit;
  engine::Camera* cam = engine::Camera::main(scene());
  const engine::Vec2 screen = cam ? cam->screenSize() : engine::Vec2(1080.f, 1920.f);
  if (std::abs(error) < deadBand) {
    if (holding_) {
      finger_->release();  // an idle finger stops the fighter
      holding_ = false;
    }
    sentSpeed_ = 0.f;
    return;
  }
  if (!holding_) {
    // Down on the side away from the goal, so the drag has the screen's width to run.
    if (!finger_->busy()) {
      finger_->press(engine::Vec2(0.5f * screen.x - std::copysign(0.35f * screen.x, error), 0.3f * screen.y));
      holding_ = true;
    }
    sentSpeed_ = 0.f;
    return;
  }
  // The speed the fighter will have once the last drag has acted (a push acts at the next physics
  // step, so the speed seen lags a frame).
  const float expected = lastSpeed_ + sentSpeed_;
  const float want = std::clamp(speedGain * error, -maxSpeed, maxSpeed);
  float drag = std::clamp((want - expected) * dragPerSpeed, -maxDrag, maxDrag);
  // A drag against the fighter's motion stops it dead: brake only when it runs the wrong way.
  if ((lastSpeed_ > 0.5f && drag < 0.f && want > 0.f) || (lastSpeed_ < -0.5f && drag > 0.f && want < 0.f)) drag = 0.f;
  if (std::abs(drag) < 2.f) {
    sentSpeed_ = 0.f;
    return;  // within the controller's dead zone: keep the speed
  }
  engine::Vec2 to = finger_->position() + engine::Vec2(drag, 0.f);
  to.x = std::clamp(to.x, 20.f, screen.x - 20.f);
  sentSpeed_ = (to.x - finger_->position().x) / dragPerSpeed;
  if (std::abs(to.x - finger_->position().x) < 2.f) {
    // Out of room: lift, and come down again on the far side.
    finger_->release();
    holding_ = false;
    sentSpeed_ = 0.f;
    return;
  }
  finger_->dragTo(to, 1);
}

void RodbeatAutoPlayer::update() {
  if (!finger_) finger_.emplace(scene().input());
  const bool panelShown = TapStartShow::singleton && TapStartShow::singleton->gameObject().activeInHierarchy();
  panelFrames_ = panelShown ? panelFrames_ + 1 : 0;
  GameStatusManager* gsm = GameStatusManager::singleton;
  const bool play = gsm && gsm->IfPlay();
  if (!play && playing_) {
    finger_->cancel();  // the level ended (or restarted) under the finger
    holding_ = false;
    haveLast_ = false;
  }
  playing_ = play;
  if (panelShown && panelFrames_ == tapDelayFrames && !finger_->busy()) finger_->tap(tapAt);
  engine::GameObject* f = fighter.get();
  engine::Camera* cam = engine::Camera::main(scene());
  if (play && f && cam) {
    const engine::Vec3 feet = cam->worldToScreen(f->transform().position());
    engine::GameObject* label = f->findChild("RodLevel");
    const engine::Vec3 head = cam->worldToScreen(label ? label->transform().position() : f->transform().position() + engine::kUp);
    const float unit = std::max(1.f, glm::length(engine::Vec2(head) - engine::Vec2(feet)) / kFighterToLabel);
    if (feet.z > 0.01f) {
      const float fighterLateral = feet.x - 0.5f * cam->screenSize().x;
      const float dt = scene().clock().deltaTime();
      const std::optional<float> g = goal(feet.z, fighterLateral, unit);
      // The fighter's sideways speed against something that stands still (the next wall, or the
      // boss): the camera follows the fighter sideways, so the screen alone would hide it.
      const float relative = fighterLateral - referenceLateral_;
      const bool same = reference_ && reference_ == lastReference_.get();
      lastSpeed_ = same && haveLast_ && dt > 0.f ? (relative - lastLateral_) / unit / dt : lastSpeed_;
      lastLateral_ = relative;
      haveLast_ = reference_ != nullptr;
      lastReference_ = reference_;
      lastError_ = g ? (*g - fighterLateral) / unit : 0.f;
      steer(lastError_, unit);
    }
  }
  finger_->update();
}

}  // namespace content
