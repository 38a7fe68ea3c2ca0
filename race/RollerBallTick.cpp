/*
 * Turns trigger contacts into forces on the ball: onTriggerEnter resolves the collider to a body
 * and hands it to Touch, which acts only during play. The height test in update runs in every game
 * state.
 */
#include "race/RollerBallTick.h"

#include "core/AudioManager.h"
#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "race/Missile.h"
#include "race/ObstacleContact.h"
#include "race/PlayerAcard.h"
#include "race/PlayerOrder.h"

void RollerBallTick::update() {
  if (transform().position().y < kLostHeight) scene().destroyNow(&gameObject());
}

void RollerBallTick::onTriggerEnter(engine::Collider& other) { Touch(obstacle::BodyObject(other)); }

void RollerBallTick::Touch(engine::GameObject& body) {
  const bool playing = GameStatusManager::singleton && GameStatusManager::singleton->IfPlay();
  if (!playing) return;
  auto* ball = gameObject().getComponent<engine::Rigidbody>();
  auto* missile = gameObject().getComponent<Missile>();
  // A ball whose Missile already has a target ignores racers, so it is neither kicked nor aimed
  // again.
  if (!iftick && obstacle::IsRacer(body) && !(missile && missile->Target)) {
    if (ball) ball->addForce(engine::Vec3(0.f, kKickUp, kKickForward * forcePower));
    if (AudioManager::singleton) AudioManager::singleton->PlayKickBall();
    auto* racer = body.getComponent<PlayerAcard>();
    if (racer && racer->playerOrder != 0 && !action && PlayerOrder::singleton) {
      if (PlayerAcard* leader = PlayerOrder::singleton->GetFirstPlayer()) {
        if (missile) missile->Target = &leader->gameObject();
        // Adds to the kick above instead of replacing it: at forcePower 600 the two sum to (0,
        // 430, 360).
        if (ball) ball->addForce(engine::Vec3(0.f, kLaunchUp, kLaunchForward * forcePower));
      }
    }
  }
  if (body.compareTag("Obstacle")) {
    if (auto* loose = body.getComponent<engine::Rigidbody>()) {
      // A kinematic body ignores forces, so it is made dynamic before the push, which is (75, 120,
      // 75) at forcePower 600.
      loose->setIsKinematic(false);
      loose->addForce(engine::Vec3(forcePower / 8.f, forcePower / 5.f, forcePower / 8.f));
      if (AudioManager::singleton) AudioManager::singleton->PlayKnock();
    }
  }
}
