/*
 * Keeps the runner's sword count and the ring of Sword objects in step. Count changes go through
 * ResetSword, which rebuilds the ring, while FlyToFruits turns circling swords into flying ones
 * and lowers the count. When a throw leaves no swords, a delayed loss starts, which a refilled
 * ring cancels and which checks the state again when it fires.
 */
#include "modes/collectslice/SwordsPlayerAcard.h"

#include <algorithm>
#include <cmath>

#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "modes/collectslice/Fruit.h"
#include "modes/collectslice/Sword.h"

namespace {
constexpr float kTwoPi = 6.28318531f;
}

void SwordsPlayerAcard::start() { ResetSword(i_sword_num); }

void SwordsPlayerAcard::update() {
  GameStatusManager* gsm = GameStatusManager::singleton;
  engine::Animator* animator = ani.get();
  if (!gsm || !gsm->IfPlay()) {
    if (animator) animator->setBool("IfRun", false);
    return;
  }
  if (animator) animator->setBool("IfRun", true);
  CheckFall();
}

void SwordsPlayerAcard::AdditionSwordNum(int i_Num) {
  i_sword_num += i_Num;
  ResetSword(i_sword_num);
}

void SwordsPlayerAcard::MultiplicationSwordNum(int i_Num) {
  i_sword_num *= i_Num;
  ResetSword(i_sword_num);
}

void SwordsPlayerAcard::RequestMarkSwordNum(int i_Num) {
  // An i_Num of 6 adds from -5 to 5, so the gamble can also take swords away, even below 0.
  i_sword_num += scene().random().range(i_Num - 11, i_Num);
  ResetSword(i_sword_num);
}

void SwordsPlayerAcard::ResetSword(int swordsNum) {
  Sword::DestroyAllSword(scene());
  // An empty ring leaves a pending loss running; only a ring of at least one sword cancels it.
  if (swordsNum <= 0) return;
  // A refilled ring ends any pending loss.
  CancelDelayDie();
  if (!swordObject) return;
  const engine::Vec3 up = transform().up(), right = transform().right(), forward = transform().forward();
  for (int i = 0; i < swordsNum; ++i) {
    // Spreads the swords evenly over the circle: with four swords, i = 1 gives a quarter turn.
    const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(swordsNum);
    engine::GameObject* sword = scene().instantiate(*swordObject, engine::Vec3(0.f), engine::kIdentity, &transform());
    sword->transform().setLocalPosition(f_swordUp * up + f_radius * std::cos(a) * right +
                                        f_radius * std::sin(a) * forward);
  }
}

void SwordsPlayerAcard::FlyToFruits(const std::vector<Fruit*>& fruits) {
  // Only swords still in the ring are thrown: one already on its way to an earlier wall keeps its
  // fruit, and one going with a rebuilt ring is no sword any more.
  std::vector<Sword*> ring;
  for (Sword* s : Sword::GetAllSword(scene()))
    if (!s->b_if_fly && !s->gameObject().isDestroying()) ring.push_back(s);
  // The shorter list sets the number: 5 swords and 3 fruits throw 3 and leave a count of 2, while
  // 5 swords and 8 fruits throw 5 and start the pending loss.
  const size_t thrown = std::min(fruits.size(), ring.size());
  for (size_t i = 0; i < thrown; ++i) {
    ring[i]->b_if_fly = true;
    ring[i]->t_target = &fruits[i]->gameObject();
  }
  i_sword_num -= static_cast<int>(thrown);
  if (i_sword_num <= 0) DelayDie(kDieDelay);
}

void SwordsPlayerAcard::DelayDie(float delyTime) {
  if (pendingDie_ != 0) return;
  pendingDie_ = after(delyTime, [this] {
    // The id is cleared first, so that DiePending is false and a later DelayDie can start anew.
    // The conditions are tested again because the level or the count may have changed during the
    // delay.
    pendingDie_ = 0;
    GameStatusManager* gsm = GameStatusManager::singleton;
    if (gsm && gsm->IfPlay() && i_sword_num <= 0 && LevelManager::singleston) LevelManager::singleston->DieDeal();
  });
}

void SwordsPlayerAcard::CancelDelayDie() {
  if (pendingDie_ == 0) return;
  stopSequence(pendingDie_);
  pendingDie_ = 0;
}
