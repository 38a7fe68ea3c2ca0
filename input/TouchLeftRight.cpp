/*
 * Turns the horizontal drag into motion of a rigid body: input is polled in the update, and the
 * late update picks a full stop or a sideways force.
 */
#include "input/TouchLeftRight.h"

#include "core/GameStatusManager.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody.h"

TouchLeftRight* TouchLeftRight::singleton = nullptr;

void TouchLeftRight::awake() {
  InputPub::awake();
  singleton = this;
  controlTime = now();
  ifTapGame = TapGame;
}

void TouchLeftRight::update() { ListenInput(); }

void TouchLeftRight::lateUpdate() {
  if (!Player) return;
  engine::Rigidbody* body = Player->getComponent<engine::Rigidbody>();
  if (!body) return;
  // Comes before the play check, so a release stops the body even when the level is not being
  // played.
  if (IfUpMouse()) {
    body->setVelocity({0.f, 0.f, 0.f});
    return;
  }
  if (!GameStatusManager::singleton || !GameStatusManager::singleton->IfPlay()) return;
  const float vx = body->velocity().x;
  const float drag = minusTwoDouchDistacne;
  if ((vx > 0.f && drag < 0.f) || (vx < 0.f && drag > 0.f)) {
    body->setVelocity({0.f, 0.f, 0.f});
  } else {
    // With SlideSpeed at 0.2, a 50-pixel drag gives 50 x 20 x 0.2 = 200 units of force.
    body->addForce(engine::kRight * (drag * kForcePerPixel * SlideSpeed), engine::ForceMode::Force);
  }
}

void TouchLeftRight::onDestroy() {
  if (singleton == this) singleton = nullptr;
}
