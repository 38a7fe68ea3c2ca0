/*
 * Runs a racer's race logic around the shared game state. Each lateUpdate refreshes the rank
 * label, judges a finished swipe against the front sign, checks for a fall or a sideways exit, and
 * centres the racer while the game waits. Falls, exits and knock-backs all end in CheckAndDie,
 * which acts only during play, so a run is lost once. Physics contacts feed the step jump and the
 * stair list, which is emptied every fixed step. Reset cancels pending losses and puts the racer
 * back on its lane.
 */
#include "race/PlayerAcard.h"

#include <string>

#include "core/AudioManager.h"
#include "core/EndSHowUi.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "core/LevelShow.h"
#include "drawing/DrawStep.h"
#include "drawing/MouseDraw.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Labels.h"
#include "engine/render/ParticleSystem.h"
#include "input/IInput.h"
#include "input/TouchControl.h"
#include "modes/pushbounce/ParticleRandomPosition.h"
#include "modes/wallmelee/GunParticleSystem.h"
#include "race/AiDrawStep.h"
#include "race/BagManager.h"
#include "race/BreakableObject.h"
#include "race/EScript.h"
#include "race/FlatObject.h"
#include "race/ThirdPersonCharacter.h"
#include "race/ThirdPersonUserControl.h"

namespace {
// Without a manager the state reads as WaitPlay. Code that has passed IfPlay, or a Play or
// DirectPlay case, can therefore use the singleton without a null check.
GameState stateNow() { return GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay; }

const char* directName(EDirect d) {
  switch (d) {
    case EDirect::Up: return "Up";
    case EDirect::Down: return "Down";
    case EDirect::Left: return "Left";
    default: return "Right";
  }
}
}  // namespace

void PlayerAcard::awake() {
  rgb = gameObject().getComponent<engine::Rigidbody>();
  ani = gameObject().getComponent<engine::Animator>();
  m_Inputs = gameObject().getComponents<IInput>();
  thirdPersonCharacter = gameObject().getComponent<ThirdPersonCharacter>();
  bagManager = gameObject().getComponentInChildren<BagManager>(true);
  touchControl = gameObject().getComponent<TouchControl>();
  if (engine::Transform* p = transform().parent()) oriParent = &p->gameObject();
}

void PlayerAcard::start() {
  StopConfettiCelebration();
  // Opponents start one unit ahead of the player.
  placeAt(engine::Vec3(originalX, 0.f, gameObject().compareTag("Player") ? 0.f : 1.f));
}

// Writes the transform and the body together so that the two agree on the position.
void PlayerAcard::placeAt(engine::Vec3 p) {
  transform().setPosition(p);
  if (rgb) rgb->setPosition(p);
}

bool PlayerAcard::IfPlay() const {
  const GameState s = stateNow();
  return s == GameState::Play || s == GameState::DirectPlay;
}

bool PlayerAcard::IfGround() const { return ani && ani->getBool("OnGround"); }

void PlayerAcard::fixedUpdate() { colliderStairPositionList.clear(); }

void PlayerAcard::lateUpdate() {
  // Ranks count from 0, so the leader shows 1 and an unranked racer (-1) shows 0.
  if (engine::TextLabel* label = orderText.get()) label->text = std::to_string(playerOrder + 1);
  IfTapToPlay();
  DieDeal();
  // While waiting, the racer is held at x = 0, whatever lane start or Reset gave it.
  if (stateNow() == GameState::WaitPlay) {
    const engine::Vec3 p = transform().position();
    if (p.x != 0.f) placeAt(engine::Vec3(0.f, p.y, p.z));
  }
}

// The first input that reports a direction is reset and ends the search. The swipe is judged only
// once the finger is up and the lock-out has passed.
void PlayerAcard::IfTapToPlay() {
  bool any = false;
  for (IInput* in : m_Inputs) {
    if (in->GenerateInput() != engine::Vec2(0.f)) {
      in->ResetHV();
      any = true;
      break;
    }
  }
  if (!any || !touchControl || touchControl->ifTouching) return;
  // No swipe counts during the lock-out after a reset.
  if (scene().clock().time() < touchControl->controlTime) return;
  switch (stateNow()) {
    case GameState::DirectPlay:
      GameStatusManager::singleton->gameState = GameState::Play;
      // The first accepted gesture starts Play and gives the body back to physics before the sign
      // is judged.
      if (rgb) rgb->setIsKinematic(false);
      PlayTouchDeal();
      break;
    case GameState::Play:
    case GameState::Win:
      PlayTouchDeal();
      break;
    default:
      break;
  }
}

// Judges one finished gesture against the front sign: the right direction blasts it, a wrong one
// makes it drop faster by 3 each time. Without a sign the gesture is left as it is.
void PlayerAcard::PlayTouchDeal() {
  EScript* front = EScript::GetMinEnum(scene());
  if (!front || !touchControl || touchControl->ifTouching) return;
  // A tap (the one that starts the level too) is no swipe: only a move of more than 40 pixels is
  // judged against the front sign.
  const float moved = glm::distance(touchControl->mouseStartPosition, touchControl->mouseEndPosition);
  if (moved <= TouchControl::kMinSwipeLength) {
    touchControl->ResetHV();
    return;
  }
  front->ifFront = true;
  if (front->directEnum == touchControl->touchDirect) {
    front->Blast();
    if (ani) ani->setBool(directName(front->directEnum), true);
  } else {
    front->dropSpeed += 3.f;
  }
  touchControl->ResetHV();
}

// A fall needs both speed and depth: -16 at height -1 is no loss yet, at -2.5 it is. Without a
// body the speed counts as 0, so only the sideways limit applies. That limit follows the screen:
// 720 pixels give 1.728 on each side.
void PlayerAcard::DieDeal() {
  const engine::Vec3 p = transform().position();
  const float w = scene().input().screenWidth();
  const float vy = rgb ? rgb->velocity().y : 0.f;
  const bool falling = vy <= kFallSpeed && IfPlay() && p.y < kFallHeight;
  const float half = w * kTrackHalfWidthPerPixel;
  if (falling || p.x > half || p.x < -half) CheckAndDie(&gameObject());
}

// Setting Lost makes IfPlay false, so later calls in the same run report nothing. The score is the
// progress times 100: 0.42 is sent as 42.
void PlayerAcard::CheckAndDie(engine::GameObject* obj) {
  if (!obj || !obj->compareTag("Player") || !IfPlay()) return;
  const float slider = LevelShow::singleton ? LevelShow::singleton->getCompletePercent() : 0.f;
  const int level = LevelManager::singleston ? LevelManager::singleston->leveNum() : 1;
  scene().analytics().levelFinished(false, slider * 100.f, std::to_string(level));
  GameStatusManager::singleton->gameState = GameState::Lost;
  GameStatusManager::singleton->StopGame();
}

DrawStep* PlayerAcard::GetTheFrontSteps(engine::Scene& scene) {
  DrawStep* best = nullptr;
  float bestZ = 0.f;
  for (DrawStep* s : scene.findObjectsOfType<DrawStep>()) {
    const float z = s->transform().position().z;
    if (z > bestZ) {
      best = s;
      bestZ = z;
    }
  }
  return best;
}

engine::Vec3 PlayerAcard::GetLowStairPosition(const std::vector<engine::Vec3>& points) {
  engine::Vec3 low(0.f);
  float bound = 9999.f;
  for (const engine::Vec3& p : points)
    if (p.y < bound) {
      bound = p.y;
      low = p;
    }
  return low;
}

void PlayerAcard::onCollisionEnter(const engine::Collision& c) {
  if (!c.gameObject || !c.gameObject->getComponent<DrawStep>()) return;
  DrawStep* front = GetTheFrontSteps(scene());
  if (!front) return;
  // The jump starts within two step heights of the front step or beyond it: with that step at z =
  // 10 and obgHeight 0.2, from z = 9.6 on.
  if (transform().position().z >= front->transform().position().z - 2.f * front->obgHeight)
    if (auto* control = gameObject().getComponent<ThirdPersonUserControl>()) control->StepJump();
}

void PlayerAcard::onCollisionStay(const engine::Collision& c) {
  if (!c.gameObject) return;
  if (c.gameObject->compareTag("Ground"))
    isOnStair = false;
  else
    isOnStair = c.gameObject->compareTag("Stair");
}

void PlayerAcard::PlayerBounceForce() {
  if (!IfPlay()) return;
  if (thirdPersonCharacter) thirdPersonCharacter->AddFoceAdjustCheckDistane();
  if (rgb) {
    // Running speed is cleared first, so every throw starts at the same (8, 4, 0).
    rgb->setVelocity(engine::Vec3(0.f));
    rgb->addForce(engine::Vec3(kBounceRight, kBounceUp, 0.f), engine::ForceMode::VelocityChange);
  }
  ifBounce = true;
  // The player's steps belong to the MouseDraw singleton, an opponent's to its own AiDrawStep.
  if (gameObject().compareTag("Player")) {
    if (MouseDraw::singleTon) MouseDraw::singleTon->ClearStair();
  } else if (auto* own = gameObject().getComponentInChildren<AiDrawStep>(true)) {
    own->ClearStair();
  }
  // Opponents get the timer too, but CheckAndDie ignores them. The id is kept so that Reset can
  // stop it.
  bounceLosses_.push_back(after(kBounceLossDelay, [this] { CheckAndDie(&gameObject()); }));
}

void PlayerAcard::BulletsJump() {
  BagManager* bag = bagManager.get();
  if (bag && bag->bulletsNum >= 1) PlayJump();
}

// Does not check the bag itself; BulletsJump does that before calling.
void PlayerAcard::PlayJump() {
  if (BagManager* bag = bagManager.get()) bag->JumpMinusBullet(1);
  if (thirdPersonCharacter) thirdPersonCharacter->StepJump();
  // A jump pulls the racer back to the centre line, except after a knock-back, whose sideways
  // throw this would undo.
  if (!ifBounce) {
    const engine::Vec3 p = transform().position();
    placeAt(engine::Vec3(0.f, p.y, p.z));
  }
}

void PlayerAcard::SetIfWin(bool value) {
  if (ani) ani->setBool("IfWin", value);
}

void PlayerAcard::SetIsKinematic(bool value) {
  if (rgb) rgb->setIsKinematic(value);
}

void PlayerAcard::WinPassDeal() {
  if (EndSHowUi::singleton) EndSHowUi::singleton->WinSHow();
  if (GameStatusManager::singleton) GameStatusManager::singleton->gameState = GameState::WinPass;
  SetIfWin(true);
  PlayConfettiCelebration();
}

void PlayerAcard::Shooting() {
  if (ani) ani->play("Shooting");
}

// The gun effect plays on every call, but a bullet is spent only when a pane is found and broken.
void PlayerAcard::ShootBullet() {
  if (auto* gun = gameObject().getComponentInChildren<GunParticleSystem>()) gun->PlayParticle();
  FlatObject* flat = FlatObject::GetMinFlat(scene().findObjectsOfType<FlatObject>());
  if (!flat) return;
  BreakableObject* glass = flat->gameObject().getComponentInChildren<BreakableObject>();
  if (!glass) return;
  glass->triggerBreak();
  // Glass at z = 50 gives a meeting point at z = 34.
  BreakGlassPosition = glass->transform().position() - kBreakGlassBack * engine::kForward;
  flat->ifDestroy = true;
  if (BagManager* bag = bagManager.get()) bag->JumpMinusBullet(1);
}

void PlayerAcard::PlayConfettiCelebration() {
  const float now = scene().clock().time();
  // A celebration at 10 s blocks others until 11.5 s. The starting value of -99 lets the first one
  // through.
  if (now < celeRepeatDelayTime) return;
  celeRepeatDelayTime = now + kCelebrationGap;
  if (engine::ParticleSystem* c = confettiCelebration.get()) c->play();
  if (engine::ParticleSystem* f = bouncyFireworks.get()) {
    // The fireworks' centre is moved to the racer before they play.
    if (auto* jitter = f->gameObject().getComponent<ParticleRandomPosition>())
      jitter->oriPosition = transform().position();
    f->play();
  }
  if (AudioManager::singleton) AudioManager::singleton->PlayVictory();
  after(kCelebrationGap, [] {
    if (AudioManager::singleton) AudioManager::singleton->PlayFireWorks();
  });
}

void PlayerAcard::StopConfettiCelebration() {
  if (engine::ParticleSystem* c = confettiCelebration.get()) c->stop();
  if (engine::ParticleSystem* f = bouncyFireworks.get()) f->stop();
  if (AudioManager::singleton) AudioManager::singleton->Stop();
}

void PlayerAcard::Reset() {
  // A knock-back's pending loss belongs to the run that is being reset; it must not end the next one.
  for (engine::SequenceId id : bounceLosses_) stopSequence(id);
  bounceLosses_.clear();
  ifBounce = false;
  // A racer that had no parent when created goes back to having none.
  transform().setParent(oriParent ? &oriParent->transform() : nullptr, true);
  playerOrder = -1;
  SetIfWin(false);
  BreakGlassPosition = engine::Vec3(0.f);
  placeAt(engine::Vec3(0.f));
  if (rgb) rgb->setVelocity(engine::Vec3(0.f));
  StopConfettiCelebration();
  if (rgb) rgb->setVelocity(engine::Vec3(0.f));
  placeAt(engine::Vec3(originalX, 0.f, 0.f));
  transform().setRotation(engine::kIdentity);
  if (rgb) rgb->setRotation(engine::kIdentity);
  stickTime = 0.f;
  // A reset at 20 s ignores swipes until 20.5 s.
  if (touchControl) touchControl->controlTime = scene().clock().time() + kResetSwipeLock;
}

void PlayerAcard::RunOnStair() {
  const engine::Vec3 low = GetLowStairPosition(colliderStairPositionList);
  if (!rgb) return;
  // (0, 0, 0) stands for no step touched, so gravity returns. On a step gravity is off and the
  // racer is set on the lowest contact point.
  if (low != engine::Vec3(0.f)) {
    rgb->setUseGravity(false);
    placeAt(low);
  } else {
    rgb->setUseGravity(true);
  }
}

void PlayerAcard::dealStick() {
  if (stateNow() != GameState::Play) {
    stickTime = 0.f;
    return;
  }
  if (!rgb) return;
  const engine::Vec3 v = rgb->velocity();
  // Near-still frames add up: movement pauses the count without clearing it. Leaving Play, a push
  // or Reset sets it back to 0.
  if (std::abs(v.z) < 0.01f && std::abs(v.y) < 0.05f) stickTime += scene().clock().deltaTime();
  if (stickTime >= kStickTime) {
    rgb->addForce(kStickPush * (engine::kForward + engine::kUp), engine::ForceMode::Force);
    stickTime = 0.f;
  }
}
