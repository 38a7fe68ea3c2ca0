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

std::optional<float> RodbeatAutoPlayer::goal(float fd, float fighterLateral, float unit) {
  // The next standing wall ahead.
  float wallDepth = std::numeric_limits<float>::max();
  std::optional<float> wallLateral;
  for (Wall* w : scene().findObjectsOfType<Wall>()) {
    Seen s;
    if (w->IfBlast || !w->isActiveAndEnabled() || !see(w->transform().position(), fd, s) || s.depth < fd - 0.3f) continue;
    if (s.depth < wallDepth) {
      wallDepth = s.depth;
      wallLateral = s.lateral;
    }
  }
  // The richest pile lying before it.
  int best = 0;
  std::optional<float> pileLateral;
  for (CollectStacks* pile : scene().findObjectsOfType<CollectStacks>()) {
    if (pile->ifCollect) continue;
    Seen s;
    if (!see(pile->transform().position(), fd, s) || s.depth < fd + 0.2f || s.depth > wallDepth) continue;
    const int cubes = static_cast<int>(pile->gameObject().getComponentsInChildren<StacksOneCube>().size());
    if (cubes > best ||
        (cubes == best && pileLateral && std::abs(s.lateral - fighterLateral) < std::abs(*pileLateral - fighterLateral))) {
      best = cubes;
      pileLateral = s.lateral;
    }
  }
  if (pileLateral) return pileLateral;
  // A monster before the wall, or the boss once no wall stands.
  std::optional<float> target;
  float targetDepth = std::numeric_limits<float>::max();
  for (AttackedObject* a : scene().findObjectsOfType<AttackedObject>()) {
    if (a->ifAttacked) continue;
    const bool boss = a->gameObject().compareTag("Boss");
    if (boss && wallLateral) continue;
    Seen s;
    if (!see(a->transform().position(), fd, s) || s.depth < fd + 0.2f || s.depth > wallDepth) continue;
    // Of two monsters, the one nearer the fighter's lane; the nearest ahead otherwise.
    const float cost = s.depth + 2.f * std::abs(s.lateral - fighterLateral) / std::max(unit, 1e-3f);
    if (cost < targetDepth) {
      targetDepth = cost;
      target = s.lateral;
    }
  }
  if (target) return target;
  return wallLateral;
}

void RodbeatAutoPlayer::steer(float error, float unit) {
  const float dt = scene().clock().deltaTime();
  engine::Camera* cam = engine::Camera::main(scene());
  const engine::Vec2 screen = cam ? cam->screenSize() : engine::Vec2(1080.f, 1920.f);
  if (std::abs(error) < deadBand) {
    if (holding_) {
      finger_->release();  // an idle finger stops the fighter
      holding_ = false;
    }
    return;
  }
  if (!holding_) {
    if (!finger_->busy()) {
      finger_->press(engine::Vec2(0.5f * screen.x, 0.3f * screen.y));
      holding_ = true;
    }
    return;
  }
  // The fighter's sideways speed from its last two positions, in units per second.
  const float speed = dt > 0.f ? lastSpeed_ : 0.f;
  (void)unit;
  const float want = std::clamp(speedGain * error, -maxSpeed, maxSpeed);
  float drag = std::clamp((want - speed) * dragPerSpeed, -maxDrag, maxDrag);
  if (std::abs(drag) < 2.f) return;  // within the controller's dead zone: keep the speed
  const engine::Vec2 to = finger_->position() + engine::Vec2(drag, 0.f);
  if (to.x < 40.f || to.x > screen.x - 40.f) {
    finger_->release();
    holding_ = false;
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
      lastSpeed_ = haveLast_ && dt > 0.f ? (fighterLateral - lastLateral_) / unit / dt : 0.f;
      lastLateral_ = fighterLateral;
      haveLast_ = true;
      const std::optional<float> g = goal(feet.z, fighterLateral, unit);
      lastError_ = g ? (*g - fighterLateral) / unit : 0.f;
      steer(lastError_, unit);
    }
  }
  finger_->update();
}

}  // namespace content
