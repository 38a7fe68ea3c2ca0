/*
 * Turns sightings of an obstacle into jumps and into steps laid by a virtual finger. During play,
 * each frame with a sighting runs one reaction: a jump if the pause is over, a check whether the
 * finger has reached the end of its plan, then a move toward the current way point. A shape plan
 * sets the way points and asks for a stroke, moves add steps to it, and the end of the plan closes
 * it. While the newest step is null, finger moves lay nothing.
 */
#include "race/AiDrawStep.h"

#include <algorithm>

#include "core/GameStatusManager.h"
#include "drawing/DrawTrail.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "race/AiRayObstacle.h"
#include "race/PlayerAcard.h"

void AiDrawStep::awake() {
  playerAcard = gameObject().getComponent<PlayerAcard>();
  aiRayObstacle = gameObject().getComponent<AiRayObstacle>();
}

void AiDrawStep::start() {
  // Measure the step spacing on one copy of the template; it stays listed until the next clearing.
  if (createStepObject(engine::Vec3(-100.f), engine::Vec3(0.f, kNoSample, 0.f))) {
    scale = stairList.back()->transform().localScale().y;
  }
  // Otherwise a finger move before the first stroke would build on from the measuring copy at
  // -100.
  lastCreateObject = nullptr;
}

float AiDrawStep::TwoClickDistance() const {
  return DrawTrail::singleTon ? DrawTrail::singleTon->twoClickDistance : kDefaultTwoClickDistance;
}

void AiDrawStep::lateUpdate() {
  if (!GameStatusManager::singleton || !GameStatusManager::singleton->IfPlay()) return;
  if (aiRayObstacle && aiRayObstacle->DistanceFlagOnce()) AiAction();
}

void AiDrawStep::AiAction() {
  const float now = scene().clock().time();
  if (now > actionTime) {
    iRoad = 0;
    StairLong = 600.f + 100.f * scene().random().value();
    actionTime = now + delayAction;
    if (playerAcard) playerAcard->BulletsJump();
  }
  // Tests where the last reaction left the finger, so a plan closes one reaction after the finger
  // arrives at its end.
  AiEndInput(targetMove);
  if (iRoad < static_cast<int32_t>(pointOfRoad.size()))
    if (AiActionMove(pointOfRoad[static_cast<size_t>(iRoad)])) iRoad += 1;
}

void AiDrawStep::AiEndInput(engine::Vec2 target) {
  if (glm::distance(nowMove, target) < kArriveDistance) {
    EndInputAction();
    nowMove = engine::Vec2(0.f);
    pointOfRoad.clear();
    iRoad = 0;
  }
}

bool AiDrawStep::AiActionMove(engine::Vec2 target) {
  if (target == engine::Vec2(0.f)) return false;
  // A frame of 0.02 s closes 0.16 of the gap; from 0.125 s on, the clamp puts the finger on the
  // target instead of past it.
  const float t = std::clamp(scene().clock().deltaTime() * kFingerRate, 0.f, 1.f);
  nowMove += (target - nowMove) * t;
  MoveInputAction(engine::Vec3(nowMove.x, nowMove.y, 0.f));
  // Each finger move pushes the next jump back, so with a delay of 0.5 s no jump comes while moves
  // follow each other faster than that.
  actionTime = scene().clock().time() + delayAction;
  return glm::distance(nowMove, target) < kArriveDistance;
}

void AiDrawStep::DrawBezier() {
  const float L = StairLong;
  auto& rnd = scene().random();
  const int a = rnd.range(2, 4);
  targetMove = {L, L / static_cast<float>(a)};
  const int b = rnd.range(2, 4);
  const int c = rnd.range(8, 12);
  // With L = 600, a = 3, b = 2 and c = 10 the points are (150, 300), (300, 60) and (600, 200): up,
  // down, then up again.
  pointOfRoad = {{0.25f * L, L / static_cast<float>(b)}, {0.5f * L, L / static_cast<float>(c)}, targetMove};
  StartInputAction(engine::Vec3(0.f));
}

void AiDrawStep::DrawCircle() {
  const float L = StairLong;
  targetMove = {L, 0.f};
  pointOfRoad = {{L / 5.f, L / 5.f}, {2.f * L / 5.f, L / 4.f}, {3.f * L / 5.f, L / 3.f}, {4.f * L / 5.f, L / 4.f},
                 {L, 0.f}};
  StartInputAction(engine::Vec3(0.f));
}

void AiDrawStep::DrawOblique() {
  if (playerAcard) playerAcard->BulletsJump();
}

void AiDrawStep::DrawUpDown() {
  if (playerAcard) playerAcard->BulletsJump();
}

bool AiDrawStep::CheckIfDoAction() const {
  return GameStatusManager::singleton && GameStatusManager::singleton->IfPlay() && playerAcard &&
         playerAcard->IfGround();
}

void AiDrawStep::StartInputAction(engine::Vec3 input) {
  if (!CheckIfDoAction() || playerAcard->isOnStair) return;
  oldClickPosition = input;
  onceCreateStepNum = 0;
  // Must come before the new step is made, or that step would be destroyed with the old ones.
  ClearStair();
  const engine::Vec3 at = startObject ? startObject->transform().position() : transform().position();
  createStepObject(at, engine::Vec3(0.f, kNoSample, 0.f));
}

void AiDrawStep::MoveInputAction(engine::Vec3 input) {
  if (!lastCreateObject) return;
  const engine::Vec3 d = input - oldClickPosition;
  const float len = glm::length(d);
  const float step = TwoClickDistance();
  if (len < step || len <= 0.f) return;
  const engine::Vec3 n = d / len;
  const engine::Vec3 last = lastCreateObject->transform().position();
  // Lays one step per call and moves the sample point on by one sampling distance, not up to the
  // finger. With a distance of 80 and the finger resting 200 away, two calls lay steps and the
  // last 40 wait for more travel.
  createStepObject({last.x, last.y + n.y * scale, last.z + n.x * scale}, oldClickPosition + n * step);
}

engine::GameObject* AiDrawStep::createStepObject(engine::Vec3 position, engine::Vec3 sample) {
  if (!PrintTemplate) return nullptr;
  engine::GameObject* step = scene().instantiate(*PrintTemplate, position, engine::kIdentity, nullptr);
  if (!step) return nullptr;
  if (aiStairParent) step->transform().setParent(&aiStairParent->transform(), true);
  stairList.push_back(step);
  lastCreateObject = step;
  if (sample.y != kNoSample) oldClickPosition = sample;
  onceCreateStepNum += 1;
  return step;
}

void AiDrawStep::EndInputAction() {
  if (lastCreateObject) lastObjectDeal(lastCreateObject.get());
  lastCreateObject = nullptr;
}

void AiDrawStep::lastObjectDeal(engine::GameObject* step) {
  if (!step || onceCreateStepNum < kWideEndSteps) return;
  for (engine::BoxCollider* box : step->getComponentsInChildren<engine::BoxCollider>(true)) box->setIsTrigger(true);
  engine::Vec3 s = step->transform().localScale();
  s.x *= kWideEndScale;
  s.z *= kWideEndScale;
  step->transform().setLocalScale(s);
}

void AiDrawStep::ClearStair() {
  for (auto& h : stairList)
    if (engine::GameObject* o = h.get()) scene().destroy(o);
  stairList.clear();
}

void AiDrawStep::ResetData() {
  if (playerAcard) {
    const engine::Vec3 start(playerAcard->originalX, 0.f, 1.f);
    if (playerAcard->rgb) playerAcard->rgb->setPosition(start);
    transform().setPosition(start);
  }
  // Lets the first sighting after a reset trigger a jump without waiting out an old pause.
  actionTime = -999.f;
  ClearStair();
}
