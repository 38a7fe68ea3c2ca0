/*
 * Runs the round's rules on top of the shared game state. update() recounts the crystals, runs the
 * clock and decides win or loss, while HeroSense forwards trigger touches to heroTouched(), which
 * takes crystals or loses at a bar. finished_ is the latch that lets one outcome through per
 * round; waiting for play or Reset() clears it.
 */
#include "content/arena/ArenaRound.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/arena/ArenaHero.h"
#include "content/arena/ArenaLayouts.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "core/LevelShow.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Widgets.h"
#include "modes/arena/RockerContralPlayer.h"
#include "modes/arena/Skill1Action.h"
#include "modes/arena/SkillCoolingManager.h"

namespace content {

ArenaRound* ArenaRound::singleton = nullptr;

namespace {
bool playing() { return GameStatusManager::singleton && GameStatusManager::singleton->IfPlay(); }
}  // namespace

void ArenaRound::awake() { singleton = this; }

void ArenaRound::onDestroy() {
  if (singleton == this) singleton = nullptr;
}

void ArenaRound::start() {
  // Reset() returns the rig and the hero's rotation to these, so both must be in their resting
  // pose before start() runs.
  if (rig) rigRest_ = rig->transform().position();
  if (hero) heroRest_ = hero->transform().rotation();
  timeLeft_ = roundSeconds;
}

void ArenaRound::countCrystals() {
  total_ = 0;
  taken_ = 0;
  // A taken crystal stays in the layout, hidden, so the count holds until the next layout.
  for (ArenaCrystal* c : scene().findObjectsOfType<ArenaCrystal>(true)) {
    ++total_;
    taken_ += c->taken;
  }
}

void ArenaRound::update() {
  // Without a status manager the round counts as waiting, with a full clock.
  const GameState state = GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
  if (state == GameState::WaitPlay) {
    timeLeft_ = roundSeconds;
    finished_ = false;
    countCrystals();
  } else if (state == GameState::Play && !finished_) {
    countCrystals();
    // An empty layout would divide by zero here and, below, count as won at once with 0 of 0.
    if (LevelShow::singleton && total_ > 0)
      LevelShow::singleton->SetSliderValue(static_cast<float>(taken_) / static_cast<float>(total_));
    timeLeft_ = std::max(0.f, timeLeft_ - scene().clock().deltaTime());
    // Tested before the fall and the clock, so the last crystal wins even on the frame the time
    // runs out.
    if (total_ > 0 && taken_ == total_) {
      finished_ = true;
      GameStatusManager::singleton->GameWin();
    } else if (hero && hero->transform().position().y < -fallDepth) {
      lose();
    } else if (timeLeft_ <= 0.f) {
      lose();
    }
  }
  // A fallen hero comes to rest in the water instead of falling on for ever.
  if (engine::GameObject* h = hero.get(); h && h->transform().position().y < kWaterLevel)
    if (auto* body = h->getComponent<engine::Rigidbody>(); body && body->useGravity()) {
      body->setUseGravity(false);
      body->setVelocity(engine::Vec3(0.f));
    }
  showHud();
}

void ArenaRound::showHud() {
  // Rounded up, so 0:00 appears only when time is really up: 59.2 shows as 1:00 and 4.3 as 0:05.
  const int seconds = static_cast<int>(std::ceil(timeLeft_));
  // Text is rebuilt only when the shown value changes; the initial -1 forces the first write.
  if (timerText && seconds != shownSeconds_) {
    shownSeconds_ = seconds;
    const int s = seconds % 60;
    timerText->text = std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
    timerText->color = seconds <= 10 ? engine::Vec4(1.f, 0.45f, 0.4f, 1.f) : engine::Vec4(1.f);
  }
  if (counterText && (taken_ != shownTaken_ || total_ != shownTotal_)) {
    shownTaken_ = taken_;
    shownTotal_ = total_;
    counterText->text = std::to_string(taken_) + "/" + std::to_string(total_);
  }
}

void ArenaRound::lose() {
  if (finished_ || !playing()) return;
  finished_ = true;
  if (LevelManager::singleston) LevelManager::singleston->DieDeal();
}

void ArenaRound::heroTouched(engine::Collider& other) {
  if (finished_ || !playing()) return;
  engine::GameObject& o = other.gameObject();
  if (o.compareTag("Crystal")) {
    auto* crystal = o.getComponent<ArenaCrystal>();
    if (!crystal || crystal->taken) return;
    crystal->taken = true;
    // Keeps the count current until the next recount. The win itself is left to update(), so a bar
    // touched before then still loses.
    ++taken_;
    o.setActive(false);
    if (auto* source = gameObject().getComponent<engine::AudioSource>()) source->playOneShot(engine::sounds::jingle());
  } else if (o.compareTag("Bar")) {
    lose();
  }
}

void ArenaRound::Reset() {
  // The stick is released first, so no held direction carries over into the new round.
  if (PelunControl::RockerContralPlayer* s = stick.get()) {
    s->cancleContral();
    s->cancleContralMap();
  }
  if (PelunControl::Skill1Action* p = pad.get()) {
    p->dropContral();
    if (p->skillCoolingManager) p->skillCoolingManager->ResetCooling();
  }
  if (rig) rig->transform().setPosition(rigRest_);
  if (engine::GameObject* h = hero.get()) {
    h->transform().setPositionAndRotation(kHeroStart, heroRest_);
    if (auto* body = h->getComponent<engine::Rigidbody>()) {
      body->setUseGravity(true);
      body->setVelocity(engine::Vec3(0.f));
      body->setAngularVelocity(engine::Vec3(0.f));
    }
    if (auto* animator = h->getComponent<engine::Animator>()) {
      // Cleared before Idle is played, since skillNum still at 1 would satisfy the dash transition
      // again.
      animator->setInteger(kHeroSkillInt, 0);
      animator->setBool(kHeroDashBool, false);
      animator->setBool(kHeroMoveBool, false);
      animator->play("Idle");
    }
  }
  timeLeft_ = roundSeconds;
  finished_ = false;
  countCrystals();
  showHud();
}

void HeroSense::onTriggerEnter(engine::Collider& other) {
  if (ArenaRound::singleton) ArenaRound::singleton->heroTouched(other);
}

}  // namespace content
