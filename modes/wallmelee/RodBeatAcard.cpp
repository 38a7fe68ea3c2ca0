/*
 * Drives the fighter by polling the game state for its gait and by turning physics contacts into
 * hits. Contact enter and stay both go to land, which does nothing unless "JumpAttack" is set; it
 * then spends rod levels, or sets "Die" when the rod is empty. Setting "Die" changes only the
 * animation parameter: the loss itself is made by Die(), which StartDelayDie schedules. Two stored
 * sequence ids let the fireworks sound and the delayed loss be replaced or cancelled.
 */
#include "modes/wallmelee/RodBeatAcard.h"

#include <string>

#include "core/AudioManager.h"
#include "core/EndSHowUi.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "modes/learned/TorchAiAgent.h"
#include "modes/pushbounce/ParticleRandomPosition.h"
#include "modes/wallmelee/AttackedObject.h"
#include "modes/wallmelee/AttackedWall.h"
#include "modes/wallmelee/BossScript.h"
#include "modes/wallmelee/CreateWallLevel.h"
#include "modes/wallmelee/LongWeapon.h"
#include "modes/wallmelee/Wall.h"

void RodBeatAcard::awake() {
  oriPosition = transform().position();
  oriQuaternion = transform().rotation();
  SetupPlayerPub();
}

void RodBeatAcard::update() {
  if (IfPlay()) {
    SetRunning();
  } else {
    StopRunning();
  }
  // Written again every frame, so a marker that moves shifts the centre of mass with it.
  if (engine::Rigidbody* body = rgb.get(); body && tf) body->setCenterOfMass(tf->transform().localPosition());
}

LongWeapon* RodBeatAcard::Rod() const {
  return const_cast<engine::GameObject&>(gameObject()).getComponentInChildren<LongWeapon>(true);
}

void RodBeatAcard::SetAttack() {
  // Keeps StopDrunk to the call that turns "Attack" on; further calls while it is set change
  // nothing.
  if (getBool("Attack")) return;
  setBool("Attack", true);
  StopDrunk();
}
void RodBeatAcard::SetIfWin(bool ifwin) { setBool("IfWin", ifwin); }
void RodBeatAcard::SetBoolDie() { setBool("Die", true); }

void RodBeatAcard::AutoControl(engine::Rigidbody* playerRgb) {
  if (scene().clock().time() >= controlTime) AddAutoControl(playerRgb);
}

void RodBeatAcard::AddAutoControl(engine::Rigidbody* playerRgb) {
  // A draw of -50 pushes with -1000 along the right axis. The next due time is set even when
  // playerRgb is null.
  const int k = scene().random().range(-100, 100);
  if (playerRgb) playerRgb->addForce(engine::kRight * (static_cast<float>(k) * kAutoPush), engine::ForceMode::Force);
  controlTime = scene().clock().time() + 1.f;
}

void RodBeatAcard::PlayConfettiCelebration() {
  const float now = scene().clock().time();
  // The initial -99 lets the first celebration after creation or a Reset through. One played at 10
  // s turns away further calls until 11.5 s.
  if (now < celeRepeatDelayTime) return;
  celeRepeatDelayTime = now + kCelebrationGap;
  if (engine::ParticleSystem* c = confettiCelebration.get()) c->play();
  if (engine::ParticleSystem* f = bouncyFireworks.get()) {
    if (auto* jitter = f->gameObject().getComponent<ParticleRandomPosition>()) jitter->oriPosition = transform().position();
    f->play();
  }
  if (AudioManager::singleton) AudioManager::singleton->PlayVictory();
  PlayFireWorks(kFireWorksDelay);
}

void RodBeatAcard::PlayFireWorks(float time) {
  // Stopping the pending sequence first makes a second call restart the wait instead of adding
  // another sound.
  stopSequence(fireWorks_);
  fireWorks_ = startSequence(engine::Sequence().wait(time).then([this] {
    fireWorks_ = 0;
    if (AudioManager::singleton) AudioManager::singleton->PlayFireWorks();
  }));
}

// Leaves a fireworks sound that is still waiting in fireWorks_ alone; Reset cancels that one
// through stopAllSequences.
void RodBeatAcard::StopConfettiCelebration() {
  if (engine::ParticleSystem* c = confettiCelebration.get()) c->stop();
  if (engine::ParticleSystem* f = bouncyFireworks.get()) f->stop();
  if (AudioManager::singleton) AudioManager::singleton->Stop();
}

void RodBeatAcard::Reset() {
  // A death still counting down, and the last attempt's fireworks, belong to the course being left.
  stopAllSequences();
  fireWorks_ = death_ = 0;
  if (LongWeapon* rod = Rod()) rod->ResetLevel();
  if (engine::Rigidbody* body = rgb.get()) {
    body->setVelocity(engine::Vec3(0.f));
    body->setAngularVelocity(engine::Vec3(0.f));
    body->setPosition(oriPosition);
    body->setRotation(oriQuaternion);
  }
  // Outside the body check, so a fighter whose body handle is empty goes back to its start pose
  // too.
  transform().setPositionAndRotation(oriPosition, oriQuaternion);
  SetIfWin(false);
  StopConfettiCelebration();
  setBool("Die", false);
  setBool("JumpAttack", false);
  celeRepeatDelayTime = -99.f;
  if (BossScript::singleston) BossScript::singleston->ResetGame();
}

void RodBeatAcard::AiReset() {
  // Searching down from the builder reaches agents that are not below this fighter. A fighter with
  // no builder above it resets none.
  CreateWallLevel* builder = gameObject().getComponentInParent<CreateWallLevel>();
  if (!builder) return;
  for (TorchAiAgent* agent : builder->gameObject().getComponentsInChildren<TorchAiAgent>()) agent->RestartEpisode();
}

void RodBeatAcard::WinPassDeal() {
  if (IfAi) {
    AiWinPass();
  } else {
    PlayerWinPass();
  }
}

void RodBeatAcard::AiWinPass() {
  SetIfWin(true);
  StopWalking();
  PlayConfettiCelebration();
}

// Call it once per win, since each call advances the level. Setting WinPass also makes RodBeatAi
// switch from following the fighter to following the boss.
void RodBeatAcard::PlayerWinPass() {
  if (EndSHowUi::singleton) EndSHowUi::singleton->WinSHow();
  if (GameStatusManager::singleton) GameStatusManager::singleton->gameState = GameState::WinPass;
  if (LevelManager::singleston) LevelManager::singleston->levelAddOne();
  SetIfWin(true);
  StopWalking();
}

void RodBeatAcard::StartDelayDie(float delyTime) {
  // Replaces a countdown already running, so two calls leave a single pending Die(), timed from
  // the later one.
  stopSequence(death_);
  death_ = startSequence(DelayDie(delyTime));
}

// Only builds the sequence; the countdown begins when StartDelayDie hands it to startSequence.
engine::Sequence RodBeatAcard::DelayDie(float delyTime) {
  engine::Sequence death;
  death.wait(delyTime).then([this] {
    death_ = 0;
    Die();
  });
  return death;
}

void RodBeatAcard::Die() {
  // One loss per level: a die state entered again, or a death falling in a win or after a
  // restart, changes nothing.
  GameStatusManager* gsm = GameStatusManager::singleton;
  if (!gsm || !gsm->IfPlay()) return;
  // Without a LevelManager the loss is reported for level 1.
  const int level = LevelManager::singleston ? LevelManager::singleston->leveNum() : 1;
  scene().analytics().levelFinished(false, kLostScore, std::to_string(level));
  gsm->gameState = GameState::Lost;
  gsm->StopGame();
  if (!getBool("Die")) setBool("Die", true);
}

void RodBeatAcard::onCollisionEnter(const engine::Collision& other) { land(other); }
void RodBeatAcard::onCollisionStay(const engine::Collision& other) { land(other); }

// Contact stay brings the same touch here repeatedly, so the ifAttacked mark is what keeps a
// lasting contact from knocking a target and charging the rod twice.
void RodBeatAcard::land(const engine::Collision& other) {
  if (!getBool("JumpAttack")) return;
  LongWeapon* rod = Rod();
  if (!rod) return;  // without a rod nothing lands
  // The body's object is preferred, but when it has neither target tag and the collider's own
  // object does, the collider's object is taken, so a tagged part below an untagged body still
  // counts.
  engine::GameObject* hit = other.rigidbody ? &other.rigidbody->gameObject() : other.gameObject;
  if (hit && !hit->compareTag("Monster") && !hit->compareTag("Boss") && other.gameObject &&
      (other.gameObject->compareTag("Monster") || other.gameObject->compareTag("Boss")))
    hit = other.gameObject;
  if (hit && (hit->compareTag("Monster") || hit->compareTag("Boss"))) {
    auto* attacked = hit->getComponent<AttackedObject>();
    // A tagged object without an AttackedObject, or one already marked, ends here and does not go
    // on to the wall case.
    if (!attacked || attacked->ifAttacked) return;
    if (rod->GetLevelNum() == 0) {
      setBool("Die", true);
      return;
    }
    float share = 1.f;
    if (hit->compareTag("Boss")) {
      if (engine::Rigidbody* me = rgb.get()) me->addForce(kWinHop * engine::kUp, engine::ForceMode::Force);
      if (GameStatusManager::singleton) GameStatusManager::singleton->gameState = GameState::Win;
      if (auto* boss = hit->getComponent<BossScript>()) boss->SetIdle(true);
      share = kBossShare;
    }
    // The upper bound of range is exclusive, hence the + 1 to include 35. The force uses the level
    // before the cost is taken: k = 30 at level 10 gives 420, or 294 for the boss.
    const float k = static_cast<float>(scene().random().range(kKnockMin, kKnockMax + 1));
    if (auto* body = hit->getComponent<engine::Rigidbody>())
      body->addForce(engine::kForward * (k * static_cast<float>(rod->GetLevelNum()) * kKnockPerLevel * share),
                     engine::ForceMode::Force);
    // Any level above 0 is enough to land: at level 4 the hit counts and the clamp in LevelAdd
    // leaves 0, so the next target met with that rod means death.
    rod->LevelAdd(-kTargetCost);
    attacked->ifAttacked = true;
    if (auto* boss = hit->getComponent<BossScript>()) boss->Knocked();
    return;
  }
  // A standing wall's cubes share the wall's body: the cube is the collider's own object.
  engine::GameObject* cube = other.gameObject;
  if (!cube || !cube->compareTag("Wall")) return;
  Wall* wall = cube->getComponentInParent<Wall>();
  if (!wall || wall->IfBlast) return;
  if (rod->GetLevelNum() == 0) {
    setBool("Die", true);
    return;
  }
  // The burst also needs just one level, not the full cost: a rod at 3 bursts the wall and drops
  // to 0.
  wall->BlastEveryCube();
  rod->LevelAdd(-kWallCost);
  if (auto* marker = cube->getComponentInParent<AttackedWall>()) marker->ifAttacked = true;
}
