/*
 * Runs a worm segment's win flight and its removal by a blast. In the Win state update tries
 * startFlight until a flat is found, and lateUpdate then calls fly until the segment has arrived.
 * WormBodyManager reads ifFlyToFlat and ifArrived to learn when the whole worm is done.
 */
#include "modes/worm/BodySeg2.h"

#include <algorithm>

#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "modes/worm/SnakeHeadSegment.h"
#include "race/BreakableObject.h"
#include "race/FlatObject.h"
#include "race/LastFlatObject.h"

namespace {
GameState stateNow() {
  return GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
}
}  // namespace

void BodySeg2::awake() {
  rigidbody = gameObject().getComponent<engine::Rigidbody>();
  head_ = gameObject().getComponent<SnakeHeadSegment>() != nullptr;
}

bool BodySeg2::IsHead() const { return head_ || gameObject().getComponent<SnakeHeadSegment>() != nullptr; }

void BodySeg2::Blast() {
  if (engine::Rigidbody* rb = rigidbody.get()) rb->addForce(engine::Vec3(0.f, kBlastSpeed, 0.f), engine::ForceMode::VelocityChange);
  scene().destroy(&gameObject());
}

// Clears only the flight's own state. The gravity and kinematic settings that startFlight changed
// are put back for the head by SnakeHeadSegment::ResetLevel.
void BodySeg2::EndFlight() {
  targetFlat = nullptr;
  glass_ = nullptr;
  ifFlyToFlat = false;
  ifArrived = false;
  startFlyTime = 0.f;
}

void BodySeg2::update() {
  if (stateNow() == GameState::Win && !ifFlyToFlat) startFlight();
}

void BodySeg2::startFlight() {
  // The segment leaves the chain before it flies, otherwise the joint would tie it to its
  // neighbour's path.
  if (auto* joint = gameObject().getComponent<engine::Joint>()) {
    joint->setConnectedBody(nullptr);
    scene().destroy(joint);
  }
  if (engine::Rigidbody* rb = rigidbody.get()) {
    rb->setUseGravity(false);
    rb->setIsKinematic(true);
  }
  FlatObject* target = FlatObject::GetMinFlat(FlatObject::InScene(scene()));
  // When GetMinFlat has no flat to give, the flat on the LastFlatObject serves as the target.
  if (!target)
    if (LastFlatObject* last = scene().findObjectOfType<LastFlatObject>()) target = last->gameObject().getComponent<FlatObject>();
  if (!target) return;  // no flat yet: again next frame
  targetFlat = target;
  startFlyTime = scene().clock().time();
  ifFlyToFlat = true;
  glass_ = target->gameObject().getComponentInChildren<BreakableObject>();
  if (glass_) target->ifDestroy = true;
}

void BodySeg2::lateUpdate() {
  if (ifFlyToFlat && !ifArrived) fly();
}

void BodySeg2::fly() {
  FlatObject* flat = targetFlat.get();
  if (!flat) return;
  BreakableObject* glass = glass_.get();
  // If the glass is already broken, a body segment ends where it is, while the head flies on to
  // its place.
  if (glass && glass->broken && !IsHead()) {
    scene().destroy(&gameObject());
    ifArrived = true;
    return;
  }
  const engine::Vec3 aim = flat->transform().position() - kAimBeforeFlat * flat->transform().forward();
  const float now = scene().clock().time();
  // A flight started at 10 s holds until 10.3 s.
  if (startFlyTime > now - kFlyHold) {
    // The lift-off pose is held; the kinematic body ignores this velocity.
    if (engine::Rigidbody* rb = rigidbody.get())
      rb->setVelocity(rb->velocity() + engine::kUp - engine::kForward * static_cast<float>(indexTag));
    return;
  }
  const engine::Vec3 p = transform().position();
  const engine::Vec3 to = aim - p;
  const float distance = glm::length(to);
  if (distance > 1e-4f) {
    const engine::Vec3 flat2(to.x, 0.f, to.z);
    // An aim straight above or below gives no heading to look along, so the rotation is then kept.
    if (glm::length(flat2) > 1e-4f) transform().setRotation(engine::lookRotation(to));
    const float step = flyToFlatSpeedAdjust * scene().clock().deltaTime();
    // The share of the way is capped at 1 so that the segment can't overshoot: with a step of 0.12
    // and 0.05 left, it lands exactly on the aim.
    transform().setPosition(p + to * std::clamp(step / distance, 0.f, 1.f));
  }
  // Measured again after the move, so the frame that reaches the aim also completes the arrival.
  if (glm::length(aim - transform().position()) > 1e-3f) return;
  // Arrived: the flat's glass breaks and its coin flies to the counter; only the head stays.
  ifArrived = true;
  if (glass) glass->triggerBreak();
  if (!IsHead()) scene().destroy(&gameObject());
}
