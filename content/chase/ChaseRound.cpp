/*
 * Runs a round of the chase: lays out crystals and chasers for a level, counts what the hero takes
 * and decides the win or the loss. layOut() sets up the board from start() and again from Reset().
 * ChaseHeroSense passes trigger contacts to heroTouched(), which counts crystals or calls lose();
 * update() finds the win and the fall. finished_ makes the outcome final until Reset() clears it,
 * and the chasers hunt just while the game is in play and finished_ is false.
 */
#include "content/chase/ChaseRound.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/RotateObject.h"
#include "content/chase/ChaseStage.h"
#include "content/common/ShapePart.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "core/LevelShow.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/ui/Widgets.h"
#include "modes/arena/AiControl.h"
#include "modes/arena/RockerContralPlayer.h"
#include "modes/learned/TorchRunnerAiCharacter.h"
#include "modes/learned/TorchRunnerAiPersonControl.h"
#include "modes/wallmelee/RodBeatAcard.h"

namespace content {

ChaseRound* ChaseRound::singleton = nullptr;

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr Vec4 kCrystalCyan{0.35f, 0.95f, 1.f, 1.f};
constexpr Vec4 kCrystalCore{0.85f, 1.f, 1.f, 1.f};
/// Crystals keep this far inside the edges, from each other, from the hero's start and from the
/// chasers' starts.
constexpr float kCrystalEdge = 1.2f;
constexpr float kCrystalSpacing = 2.f;
constexpr float kCrystalFromHero = 2.5f;
constexpr float kCrystalFromChaser = 2.f;
// Tries allowed per wanted crystal, so 3 crystals get at most 600 throws.
constexpr int kTries = 200;

bool playing() { return GameStatusManager::singleton && GameStatusManager::singleton->IfPlay(); }

}  // namespace

// Levels 1 to 3 ask for 3 crystals, levels 4 to 7 for 4, and so on up to the cap; a level below 1
// counts as 1.
int chaseCrystalCount(int level) { return std::min(kMaxChaseCrystals, 3 + std::max(level, 1) / 4); }
int chaserCount(int level) { return level >= 10 ? 2 : 1; }

// Builds the largest set once, all inactive, for layOut() to switch on and place. Tag, trigger and
// ChaseCrystal sit on the same root object because heroTouched() looks for them on the collider's
// own object; the spinning gem is a child, so the trigger does not turn with it.
std::vector<engine::Handle<GameObject>> buildChaseCrystals(engine::Scene& s) {
  std::vector<engine::Handle<GameObject>> pool;
  GameObject* root = s.createObject("Crystals");
  for (int i = 0; i < kMaxChaseCrystals; ++i) {
    GameObject* c = s.createObject("Crystal" + std::to_string(i + 1), root);
    c->setTag("Crystal");
    c->addComponent<ChaseCrystal>();
    auto* trigger = c->addComponent<engine::SphereCollider>(0.45f);
    trigger->setCenter(Vec3(0.f, 0.5f, 0.f));
    trigger->setIsTrigger(true);
    GameObject* gem = s.createObject("Gem", c);
    gem->transform().setLocalPosition(Vec3(0.f, 0.6f, 0.f));
    gem->addComponent<RotateObject>()->rotateSpeed = 90.f;
    GameObject* body = part(*gem, "Body", Vec3(0.f), Vec3(0.38f), kCrystalCyan);
    body->transform().setLocalEulerAngles(Vec3(45.f, 0.f, 45.f));
    GameObject* core = part(*gem, "Core", Vec3(0.f), Vec3(0.22f, 0.52f, 0.22f), kCrystalCore);
    core->transform().setLocalEulerAngles(Vec3(0.f, 45.f, 0.f));
    for (GameObject* g : {body, core})
      if (auto* r = g->getComponent<engine::MeshRenderer>()) r->material->unlit = true;
    part(*c, "Glow", Vec3(0.f, 0.02f, 0.f), Vec3(0.8f, 0.02f, 0.8f), Vec4(0.55f, 0.95f, 1.f, 0.45f),
         engine::PrimitiveType::Cylinder);
    c->setActive(false);
    pool.emplace_back(c);
  }
  return pool;
}

void ChaseRound::awake() { singleton = this; }

// The test keeps a round that is destroyed late from clearing the pointer of one that has since
// taken its place.
void ChaseRound::onDestroy() {
  if (singleton == this) singleton = nullptr;
}

void ChaseRound::start() {
  layOut(LevelManager::singleston ? LevelManager::singleston->leveNum() : 1);
  holdChasers(false);
}

// Also used for restarts, so it sets each crystal and chaser on or off explicitly rather than
// assuming a fresh scene.
void ChaseRound::layOut(int level) {
  level_ = std::max(level, 1);
  if (GameObject* h = hero.get())
    if (auto* mover = h->getComponent<PelunControl::AiControl>()) mover->moveSpeed = chaseHeroSpeed(level_);
  const int chaserN = chaserCount(level_);
  // Chasers beyond the level's count are switched off. The others face -z at their starts, and the
  // agent's oriVector3 gets the same point.
  for (int i = 0; i < static_cast<int>(chasers.size()); ++i)
    if (GameObject* c = chasers[static_cast<size_t>(i)].get()) {
      c->setActive(i < chaserN);
      if (i < chaserN) {
        c->transform().setPositionAndRotation(chaserStart(i, chaserN), engine::lookRotation(Vec3(0.f, 0.f, -1.f)));
        if (auto* agent = c->getComponent<ChaserAgent>()) agent->oriVector3 = chaserStart(i, chaserN);
      }
    }
  const int want = chaseCrystalCount(level_);
  engine::Random& dice = scene().random();
  std::vector<Vec2> spots;
  const float r = kChaseHalf - kCrystalEdge;
  // Throws random points and keeps those far enough from the hero's start, the chasers' starts and
  // the spots already kept. The bound on tries ends the loop on a crowded board, perhaps with
  // fewer spots than wanted.
  for (int tries = 0; static_cast<int>(spots.size()) < want && tries < kTries * want; ++tries) {
    const Vec2 p(dice.range(-r, r), dice.range(-r, r));
    bool ok = glm::length(p - Vec2(kChaseHeroStart.x, kChaseHeroStart.z)) >= kCrystalFromHero;
    for (int i = 0; i < chaserN && ok; ++i) {
      const Vec3 cs = chaserStart(i, chaserN);
      ok = glm::length(p - Vec2(cs.x, cs.z)) >= kCrystalFromChaser;
    }
    for (const Vec2& q : spots) ok = ok && glm::length(p - q) >= kCrystalSpacing;
    if (ok) spots.push_back(p);
  }
  total_ = 0;
  taken_ = 0;
  // total_ counts the crystals really placed, not the number wanted, so a short layout can still
  // be won. Clearing taken lets a crystal from the last round be collected again.
  for (size_t i = 0; i < crystals.size(); ++i) {
    GameObject* c = crystals[i].get();
    if (!c) continue;
    const bool used = i < spots.size();
    c->setActive(used);
    if (used) {
      c->transform().setPosition(Vec3(spots[i].x, 0.f, spots[i].y));
      c->getComponent<ChaseCrystal>()->taken = false;
      ++total_;
    }
  }
  showHud();
}

// Called every frame, so the agent is switched only on a change. Holding also zeroes the movement
// input, since a disabled agent would otherwise leave its last values standing there.
void ChaseRound::holdChasers(bool hunt) {
  for (auto& h : chasers) {
    GameObject* c = h.get();
    if (!c || !c->activeSelf()) continue;
    auto* agent = c->getComponent<ChaserAgent>();
    if (agent && agent->enabled() != hunt) agent->setEnabled(hunt);
    if (!hunt)
      if (auto* input = c->getComponent<TorchRunnerAiPersonControl>()) input->h = input->v = 0.f;
  }
}

void ChaseRound::update() {
  // Without a status manager the state reads as WaitPlay. Play therefore implies that the
  // singleton exists, which the GameWin() call below relies on.
  const GameState state = GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
  holdChasers(state == GameState::Play && !finished_);
  if (state == GameState::Play && !finished_) {
    if (LevelShow::singleton && total_ > 0)
      LevelShow::singleton->SetSliderValue(static_cast<float>(taken_) / static_cast<float>(total_));
    // The total_ test keeps an empty board from winning at once with 0 of 0. A win is looked for
    // before a fall, so taking the last crystal counts even if the hero is already below the edge.
    if (total_ > 0 && taken_ == total_) {
      finished_ = true;
      GameStatusManager::singleton->GameWin();
    } else if (hero && hero->transform().position().y < -kChaseFallDepth) {
      fell_ = true;
      lose();
    }
  }
  // A fallen hero comes to rest at the water instead of falling on for ever.
  if (GameObject* h = hero.get(); h && h->transform().position().y < kChaseWater)
    if (auto* body = h->getComponent<engine::Rigidbody>(); body && body->useGravity()) {
      body->setUseGravity(false);
      body->setVelocity(Vec3(0.f));
    }
  showHud();
}

void ChaseRound::showHud() {
  // The text is rebuilt only when a number has changed, though this runs every frame.
  if (counterText && (taken_ != shownTaken_ || total_ != shownTotal_)) {
    shownTaken_ = taken_;
    shownTotal_ = total_;
    counterText->text = std::to_string(taken_) + "/" + std::to_string(total_);
  }
}

// A catch and a fall can both lead here, and the guard lets only the first through. The slider is
// set once more because update() stops refreshing it when finished_ is set.
void ChaseRound::lose() {
  if (finished_ || !playing()) return;
  finished_ = true;
  holdChasers(false);
  if (LevelShow::singleton && total_ > 0)
    LevelShow::singleton->SetSliderValue(static_cast<float>(taken_) / static_cast<float>(total_));
  if (LevelManager::singleston) LevelManager::singleston->DieDeal();
}

void ChaseRound::heroTouched(engine::Collider& other) {
  if (finished_ || !playing()) return;
  GameObject& o = other.gameObject();
  if (o.compareTag("Crystal")) {
    auto* crystal = o.getComponent<ChaseCrystal>();
    // The flag stops a second contact with the same crystal from counting twice. The win itself is
    // left to update().
    if (!crystal || crystal->taken) return;
    crystal->taken = true;
    ++taken_;
    o.setActive(false);
    if (auto* source = gameObject().getComponent<engine::AudioSource>()) source->playOneShot(engine::sounds::jingle());
    return;
  }
  // Only a trigger collider on a chaser's body catches the hero; bumping into its solid colliders
  // does not. The tag is read from the body's object, so the trigger may sit on a child.
  const engine::Rigidbody* body = other.attachedRigidbody();
  if (other.isTrigger() && body && body->gameObject().compareTag("AiPlayer")) {
    caught_ = true;
    lose();
  }
}

// Puts the round back to its state before play, for the level now stored. The stick is released
// first, then hero, board and chasers are reset, and the flags are cleared at the end.
void ChaseRound::Reset() {
  if (PelunControl::RockerContralPlayer* s = stick.get()) {
    s->cancleContral();
    s->cancleContralMap();
  }
  if (GameObject* h = hero.get()) {
    if (auto* fighter = h->getComponent<RodBeatAcard>()) fighter->Reset();
    // Gravity must come back on here, since update() turns it off for a hero that reached the
    // water.
    if (auto* body = h->getComponent<engine::Rigidbody>()) {
      body->setUseGravity(true);
      body->setVelocity(Vec3(0.f));
    }
    if (auto* animator = h->getComponent<engine::Animator>()) {
      animator->setBool("ifMove", false);
      animator->play("Idle");
    }
  }
  // Comes before the chaser loop because it decides which chasers are active, and the loop skips
  // the rest.
  layOut(LevelManager::singleston ? LevelManager::singleston->leveNum() : 1);
  for (auto& hc : chasers) {
    GameObject* c = hc.get();
    if (!c || !c->activeSelf()) continue;
    if (auto* agent = c->getComponent<ChaserAgent>()) {
      agent->RestartEpisode();
      agent->BeginInit();
    }
    if (auto* input = c->getComponent<TorchRunnerAiPersonControl>()) input->h = input->v = 0.f;
    if (auto* legs = c->getComponent<TorchRunnerAiCharacter>()) legs->setMoveSpeed(1.f);
    if (auto* animator = c->getComponent<engine::Animator>()) {
      animator->setFloat("Forward", 0.f);
      animator->play("Grounded");
    }
  }
  // With finished_ left set, update() would hold the chasers and heroTouched() would ignore every
  // crystal in the new round. The chasers stay held until play begins.
  finished_ = caught_ = fell_ = false;
  holdChasers(false);
  showHud();
}

// Passes the contact on unfiltered, as heroTouched() does the sorting; with no round alive it is
// dropped.
void ChaseHeroSense::onTriggerEnter(engine::Collider& other) {
  if (ChaseRound::singleton) ChaseRound::singleton->heroTouched(other);
}

}  // namespace content
