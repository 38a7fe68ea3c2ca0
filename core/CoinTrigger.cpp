/*
 * A touch or broken glass only sets a flag and plays the sound; update() then does the flight, and
 * onDestroy() pays the coin. Payment therefore hangs on the flag, not on arrival, and a collected
 * coin counts however it is destroyed.
 */
#include "core/CoinTrigger.h"

#include <algorithm>

#include "core/GoldManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "modes/worm/BodySeg2.h"

void CoinTrigger::playSound() {
  if (auto* source = gameObject().getComponent<engine::AudioSource>()) source->play();
}

void CoinTrigger::GetTheCoin() {
  IfPick = true;
  playSound();
}

void CoinTrigger::GetTheCoinGlass() {
  IfPickGlass = true;
  playSound();
}

void CoinTrigger::onTriggerEnter(engine::Collider& other) {
  // The segment component may sit on the rigidbody's object or on the collider's own, so both are
  // tried.
  engine::GameObject* body = other.attachedRigidbody() ? &other.attachedRigidbody()->gameObject() : &other.gameObject();
  if (body->getComponent<BodySeg2>() || other.gameObject().getComponent<BodySeg2>()) GetTheCoin();
}

void CoinTrigger::update() {
  if (!IfPickCoin()) return;
  engine::Camera* cam = engine::Camera::main(scene());
  if (!cam) return;
  const engine::Vec2 screen = cam->screenSize();
  engine::Vec3 p = transform().position();
  // On a screen 1200 wide, a touched coin heads for x 1200 and one from glass for 1000. IfPick
  // wins when both flags are set.
  const float x = IfPick ? screen.x : screen.x / kGlassTargetDivisor;
  const float rate = IfPick ? kPickRate : kGlassRate;
  const engine::Vec3 target = cam->screenToWorld(engine::Vec3(x, screen.y, p.z + kTargetDepth));
  // The clamp keeps a long frame from overshooting the target.
  const float k = std::clamp(scene().clock().deltaTime() * rate, 0.f, 1.f);
  p += (target - p) * k;
  transform().setPosition(p);
  if (cam->worldToScreen(p).y >= kTopFraction * screen.y) scene().destroy(&gameObject());
}

void CoinTrigger::onDestroy() {
  if (!IfPickCoin()) return;
  if (GoldManager::singleston) {
    GoldManager::singleston->setGold(1);
  } else {
    GoldManager::AddStoredGold(scene(), 1);
  }
}
