/*
 * Hangs numbered signs as the game state advances, tracks which have been blasted, and closes the
 * win. Each update first refreshes the record of live signs, then acts on the state: one opening
 * sign while waiting, timed signs in play, a final row at the win. The blasted share of that
 * record drives the progress slider. Once the row is dealt with or time runs out, the win dance
 * starts and a delayed sequence calls the player's win handling. A separate camera reads the same
 * game state to choose its offsets.
 */
#include "content/letters/LettersRun.h"

#include <algorithm>
#include <cmath>

#include "content/letters/LettersPieces.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "core/LevelShow.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "race/EScript.h"
#include "race/FlatObject.h"
#include "race/PlayerAcard.h"

namespace content {

namespace {
// Without a manager the state reads as WaitPlay, so the run hangs its opening sign and the camera
// snaps instead of gliding.
GameState stateNow() {
  return GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
}
int levelNow() { return LevelManager::singleston ? LevelManager::singleston->leveNum() : 1; }

constexpr float kFirstInterval = 2.5f, kLastInterval = 1.2f;
constexpr int kIntervalLevels = 20;
}  // namespace

// Linear between the two ends, with the level clamped to 1..20: level 10 gives 2.5 - 1.3 * 9 / 19,
// about 1.88 s.
float signInterval(int level) {
  const int l = std::clamp(level, 1, kIntervalLevels);
  return kFirstInterval -
         (kFirstInterval - kLastInterval) * static_cast<float>(l - 1) / static_cast<float>(kIntervalLevels - 1);
}

// Integer division adds a sign every fourth level: levels 1 to 3 give 3, level 4 gives 4, level 20
// gives 8.
int winRowSigns(int level) { return 3 + std::max(level, 1) / 4; }

// A live sign answers for itself; one whose handle has gone empty counts by the flag update() last
// stored.
int32_t LettersRun::blasted() const {
  int32_t n = 0;
  for (const Sign& sign : signs_)
    if (const EScript* e = sign.script.get(); e ? e->ifBlast : sign.blasted) ++n;
  return n;
}

// Drops the handles without destroying the sign objects, which restartLetters clears beforehand.
void LettersRun::ResetRun() {
  signs_.clear();
  made_ = 0;
  playTime_ = 0.f;
  winSince_ = -1.f;
  rowMade_ = false;
  winEnded_ = false;
  // A win screen still pending would otherwise fire in the new run.
  if (passSequence_) stopSequence(passSequence_);
  passSequence_ = 0;
}

EScript* LettersRun::hangSign(float height, float initX, bool row) {
  if (!signTemplate) return nullptr;
  // Built far below the lane, since its place is asked for only after its number, direction and
  // row values are set.
  engine::GameObject* sign = scene().instantiate(*signTemplate, engine::Vec3(0.f, -50.f, 0.f), engine::kIdentity,
                                                 signParent ? &signParent->transform() : nullptr);
  auto* e = sign->getComponent<EScript>();
  if (!e) return nullptr;
  e->Enum = ++made_;
  e->directEnum = static_cast<EDirect>(scene().random().range(0, 4));
  e->flyToFlatSpeedAdjust = flightSpeed;
  if (row) {
    e->height = height;
    e->initX = initX;
  }
  paintSign(*sign, e->directEnum);
  // Hung at once where it belongs, not one frame later.
  const engine::Vec3 at = e->HangPosition();
  sign->transform().setPosition(at);
  if (e->rgb) e->rgb->setPosition(at);
  signs_.push_back({e, false});
  return e;
}

void LettersRun::update() {
  // A sign remembers being blasted after it has gone, for the slider; a fresh blast bursts.
  for (Sign& sign : signs_)
    if (EScript* e = sign.script.get()) {
      // Compared before the flag is overwritten below, so a sign bursts once.
      if (e->ifBlast && !sign.blasted) burst(*e);
      sign.blasted = e->ifBlast;
      // A flight just begun: its speed is set so it reaches the flat about kFlightSeconds after its
      // start, however far the flat stands.
      if (e->ifFlyToFlat && e->targetFlat && !sign.timed) {
        sign.timed = true;
        const engine::Vec3 way = glm::abs(e->FlightAim() - e->transform().position());
        // The longest axis sets the pace: an offset of (3, 1, 8) gives 8 / 2 = 4 units per second.
        // Offsets under 2 units fall to the minimum of 1.
        e->flyToFlatSpeedAdjust = std::max(kMinFlightSpeed, std::max({way.x, way.y, way.z}) / kFlightSeconds);
      }
    }
  const GameState s = stateNow();
  const float dt = scene().clock().deltaTime();
  switch (s) {
    case GameState::WaitPlay:
      if (made_ == 0) hangSign(0.f, 0.f, false);
      break;
    case GameState::Play:
      playTime_ += dt;
      if (const float gap = signInterval(levelNow()); playTime_ >= gap) {
        // Keeps the remainder so the rhythm does not drift: 2.53 s against a gap of 2.5 carries
        // 0.03 over.
        playTime_ -= gap;
        hangSign(0.f, 0.f, false);
      }
      break;
    case GameState::Win: {
      const float now = scene().clock().time();
      if (!rowMade_) {
        rowMade_ = true;
        winSince_ = now;
        // A rising staircase across the lane: the lowest is always the next to swipe.
        const int n = winRowSigns(levelNow());
        // Five sideways places from -4 to 4, then round again: the sixth sign is back at -4, at
        // height 2.5 + 5 * 1.1 = 8.
        for (int i = 0; i < n; ++i)
          hangSign(kRowHeight + kRowRise * static_cast<float>(i), -4.f + 2.f * static_cast<float>(i % 5), true);
        break;
      }
      if (winEnded_) break;
      bool busy = false;
      // Signs left over from play hold the win open too, not just the row.
      for (const Sign& sign : signs_)
        if (const EScript* e = sign.script.get(); e && (!e->ifBlast || e->targetFlat)) busy = true;
      if (!busy || now - winSince_ >= kWinLimit) endWin();
      break;
    }
    default:
      break;
  }
  if ((s == GameState::Play || s == GameState::DirectPlay) && LevelShow::singleton && made_ > 0)
    LevelShow::singleton->SetSliderValue(static_cast<float>(blasted()) / static_cast<float>(made_));
}

void LettersRun::burst(const EScript& sign) {
  if (!burstTemplate) return;
  const engine::GameObject* board = sign.gameObject().findChild("Board");
  const engine::Vec3 at = (board ? board : &sign.gameObject())->transform().position();
  engine::GameObject* puff = scene().instantiate(*burstTemplate, at, engine::kIdentity);
  if (auto* fx = puff->getComponent<engine::ParticleSystem>()) {
    fx->startColor = directColour(sign.directEnum);
    fx->play();
  }
  // Outlasts the puff's longest particle life of 0.6 s.
  scene().destroy(puff, kBurstLifetime);
}

void LettersRun::endWin() {
  winEnded_ = true;
  if (GameStatusManager::singleton) GameStatusManager::singleton->SetGameWinDance();
  // The player is looked up when the delay ends, so no pointer is held across it.
  passSequence_ = after(kDanceToPass, [this] {
    passSequence_ = 0;
    engine::GameObject* player = scene().find("Player");
    if (auto* racer = player ? player->getComponent<PlayerAcard>() : nullptr) racer->WinPassDeal();
  });
}

// --- LettersCamera -------------------------------------------------------------------------------

void LettersCamera::goal(engine::Vec3& at, engine::Vec3& look) const {
  const engine::GameObject* r = runner.get();
  const engine::Vec3 feet = r ? r->transform().position() : engine::Vec3(0.f);
  const GameState s = stateNow();
  const bool win = s == GameState::Win || s == GameState::WinDance || s == GameState::WinPass;
  // The height follows the runner only partly, so a knock-back does not shake the view.
  const engine::Vec3 base(feet.x * 0.3f, 0.f, feet.z);
  at = base + (win ? winOffset : playOffset);
  look = base + (win ? winLook : playLook);
}

void LettersCamera::start() {
  engine::Vec3 at, look;
  goal(at, look);
  look_ = look;
  transform().setPosition(at);
  transform().setRotation(engine::lookRotation(look - at));
}

void LettersCamera::lateUpdate() {
  engine::Vec3 at, look;
  goal(at, look);
  if (stateNow() == GameState::WaitPlay) {
    look_ = look;
    transform().setPosition(at);
  } else {
    // The clamp stops a long frame overshooting: at smooth = 4, a frame of 0.25 s or more lands
    // exactly on the goal.
    const float k = std::clamp(scene().clock().deltaTime() * smooth, 0.f, 1.f);
    transform().setPosition(transform().position() + (at - transform().position()) * k);
    look_ += (look - look_) * k;
  }
  transform().setRotation(engine::lookRotation(look_ - transform().position()));
}

}  // namespace content
