/*
 * Drives the fighter's attack in two stages, sight and then touch. While the level is played,
 * update() scans cached walls and targets and raises the animator's "JumpAttack" bool;
 * onCollisionEnter() acts only while that bool is up, bursting a wall or passing a figure to
 * knock(). Knocking the boss switches the shared game state to Win and stamps knockedAt_, which
 * lateUpdate() watches until the flight is over. A negative knockedAt_ means no flight is being
 * timed.
 */
#include "content/wallmelee/WallcoursePilot.h"

#include <cmath>

#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "modes/wallmelee/AttackedObject.h"
#include "modes/wallmelee/AttackedWall.h"
#include "modes/wallmelee/BossScript.h"
#include "modes/wallmelee/LongWeapon.h"
#include "modes/wallmelee/RodBeatAcard.h"
#include "modes/wallmelee/Wall.h"
#include "modes/wallmelee/WallCubeOne.h"

namespace content {

namespace {
constexpr int kKnockMin = 30, kKnockMax = 36;  // k from 30 to 35
constexpr float kFighterRadius = 0.3f;
}  // namespace

void WallcoursePilot::awake() { fighter_ = gameObject().getComponent<RodBeatAcard>(); }

bool WallcoursePilot::attacking() const {
  RodBeatAcard* f = fighter_.get();
  engine::Animator* a = f ? f->animator() : nullptr;
  return a && a->getBool("JumpAttack");
}

void WallcoursePilot::update() {
  GameStatusManager* gsm = GameStatusManager::singleton;
  RodBeatAcard* f = fighter_.get();
  engine::Animator* a = f ? f->animator() : nullptr;
  if (!gsm || !a) return;
  // Stands before the exits below, so a restart in mid-flight drops the old knock's time.
  if (gsm->gameState == GameState::WaitPlay) knockedAt_ = -1.f;
  if (!gsm->IfPlay() || a->getBool("Die")) return;
  if (scene().input().keyDown("L")) {
    a->setBool("Die", true);
    return;
  }
  // This class raises the bool but never lowers it, so the next look waits until the swing has
  // been ended elsewhere.
  if (!a->getBool("JumpAttack")) look();
}

void WallcoursePilot::refreshTargets() {
  // The all-ones start value makes the first call fill the lists. Between refreshes an object may
  // vanish, so look() tests each handle for null.
  if (scene().componentsAttached() == seenComponents_) return;
  seenComponents_ = scene().componentsAttached();
  walls_.clear();
  targets_.clear();
  for (Wall* w : scene().findObjectsOfType<Wall>()) walls_.emplace_back(w);
  for (AttackedObject* a : scene().findObjectsOfType<AttackedObject>()) targets_.emplace_back(a);
}

void WallcoursePilot::look() {
  refreshTargets();
  const engine::Vec3 me = transform().position();
  const float front = me.z + kFighterRadius;
  // With the fighter at z = 10 its front is 10.3: a face at 11.5 (gap 1.2) is in reach, and one at
  // 9.9 (gap -0.4) still counts, so a target already touching is not missed.
  auto ahead = [&](float nearZ) {
    const float gap = nearZ - front;
    return gap > -0.5f && gap <= reach;
  };
  for (const auto& h : walls_) {
    Wall* wall = h.get();
    if (!wall || wall->IfBlast || !wall->isActiveAndEnabled()) continue;
    const WallCubeOne* cube = wall->gameObject().getComponentInChildren<WallCubeOne>();
    if (!cube) continue;
    const float half = 0.5f * cube->transform().lossyScale().z;
    if (!ahead(wall->transform().position().z - half)) continue;
    if (auto* marker = wall->gameObject().getComponent<AttackedWall>()) marker->ifAttacked = true;
    fighter_->animator()->setBool("JumpAttack", true);
    return;
  }
  // Reached only when no wall is in range: a wall takes the swing even if a monster is nearer.
  for (const auto& h : targets_) {
    AttackedObject* target = h.get();
    if (!target || target->ifAttacked || !target->isActiveAndEnabled()) continue;
    const engine::Vec3 p = target->transform().position();
    // Monsters to the side are passed by; the boss is always met.
    if ((!target->gameObject().compareTag("Boss") && std::abs(p.x - me.x) > lineHalfWidth) || !ahead(p.z)) continue;
    fighter_->animator()->setBool("JumpAttack", true);
    return;
  }
}

void WallcoursePilot::onCollisionEnter(const engine::Collision& other) {
  GameStatusManager* gsm = GameStatusManager::singleton;
  if (!gsm || !gsm->IfPlay() || !attacking()) return;
  // A standing wall's cubes share the wall's body: the cube is the collider's own object.
  if (other.gameObject && other.gameObject->compareTag("Wall")) {
    if (Wall* wall = other.gameObject->getComponentInParent<Wall>(); wall && !wall->IfBlast) wall->BlastEveryCube();
    return;
  }
  // The tag is read from the body's object, since the collider touched may sit on a child of it.
  engine::GameObject* hit = other.rigidbody ? &other.rigidbody->gameObject() : other.gameObject;
  if (hit && (hit->compareTag("Monster") || hit->compareTag("Boss"))) knock(*hit);
}

// Each target takes one knock, guarded by ifAttacked. With k = 32 and rod level 10 a monster gets
// 32 x 10 x 1.4 = 448, the boss 313.6; without a rod the level is 0 and only the boss's throw
// remains.
void WallcoursePilot::knock(engine::GameObject& target) {
  auto* attacked = target.getComponent<AttackedObject>();
  auto* body = target.getComponent<engine::Rigidbody>();
  if (!attacked || attacked->ifAttacked || !body) return;
  const LongWeapon* rod = gameObject().getComponentInChildren<LongWeapon>(true);
  const float level = static_cast<float>(rod ? rod->GetLevelNum() : 0);
  const float k = static_cast<float>(scene().random().range(kKnockMin, kKnockMax));
  if (target.compareTag("Boss")) {
    if (auto* me = gameObject().getComponent<engine::Rigidbody>()) me->addForce(winHop * engine::kUp);
    GameStatusManager::singleton->gameState = GameState::Win;
    if (auto* boss = target.getComponent<BossScript>()) boss->SetIdle(true);
    boss_ = &target;
    knockedAt_ = scene().clock().time();
    // The boss takes its share of the knock, and the throw that carries it over the tower.
    body->addForce(k * level * knockPerLevel * bossShare * engine::kForward);
    // VelocityChange ignores mass, so this throw is the same at every rod level.
    body->addForce(engine::Vec3(0.f, bossThrowUp, bossThrowForward), engine::ForceMode::VelocityChange);
  } else {
    body->addForce(k * level * knockPerLevel * engine::kForward);
  }
  attacked->ifAttacked = true;
}

void WallcoursePilot::lateUpdate() {
  GameStatusManager* gsm = GameStatusManager::singleton;
  if (!gsm || gsm->gameState != GameState::Win || knockedAt_ < 0.f) return;
  const float flown = scene().clock().time() - knockedAt_;
  engine::GameObject* boss = boss_.get();
  auto* body = boss ? boss->getComponent<engine::Rigidbody>() : nullptr;
  // The minimum flight keeps the boss's low speed just after the knock from passing as rest: 0.1
  // at 0.3 s does not count, at 0.6 s it does.
  const bool resting = body && flown >= minFlight && glm::length(body->velocity()) < restSpeed;
  // A boss or body that is gone ends the wait at once, so the win cannot hang on it.
  if (resting || flown >= maxFlight || !body) {
    // Cleared first, so one knock gives one win.
    knockedAt_ = -1.f;
    gsm->GameWin();
    if (RodBeatAcard* f = fighter_.get()) f->SetIfWin(true);
  }
}

}  // namespace content
