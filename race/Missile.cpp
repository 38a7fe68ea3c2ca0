/*
 * Each update ages, steers and moves the missile towards Target, and without one it does none of
 * this. A trigger contact with that same racer during play leads to Explode, which switches the
 * component off and hands the hit over to the racer's body and PlayerBounce.
 */
#include "race/Missile.h"

#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "modes/pushbounce/PlayerBounce.h"
#include "race/ObstacleContact.h"

void Missile::start() { audioSource = gameObject().getComponent<engine::AudioSource>(); }

void Missile::update() {
  engine::GameObject* target = Target.get();
  if (!target) return;
  const float dt = scene().clock().deltaTime();
  flightTime += dt;
  if (flightTime > MaximumLifeTime) {
    scene().destroy(&gameObject());
    return;
  }
  auto* body = gameObject().getComponent<engine::Rigidbody>();
  if (body) body->setUseGravity(false);
  const engine::Vec3 to = target->transform().position() - transform().position();
  // On top of the target there is no direction to look along, so the last heading stays.
  if (glm::length(to) > 1e-5f) transform().setRotation(engine::lookRotation(to));
  // Tested before adding, so the last gain may pass the maximum by less than one frame's worth.
  if (CurrentVelocity < MaximumVelocity) CurrentVelocity += dt * AcceleratedVeocity;
  const engine::Vec3 p = transform().position() + transform().forward() * CurrentVelocity * dt;
  if (body) body->setPosition(p);
  transform().setPosition(p);
}

void Missile::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& body = obstacle::BodyObject(other);
  if (!obstacle::IsRacer(body)) return;
  if (!GameStatusManager::singleton || !GameStatusManager::singleton->IfPlay()) return;
  if (Target.get() != &body) return;
  Explode(body);
}

// The velocity is replaced before the kick is added, so the racer leaves at (0, 12, -11) whatever
// its speed was.
void Missile::Explode(engine::GameObject& racer) {
  for (engine::Collider* c : gameObject().getComponentsInChildren<engine::Collider>(true)) c->setEnabled(false);
  for (auto& fx : MissileEffects)
    if (fx) fx->stop();
  setEnabled(false);
  if (audioSource) audioSource->play();
  if (auto* racerBody = racer.getComponent<engine::Rigidbody>()) {
    racerBody->setVelocity(engine::Vec3(0.f, 0.f, kHitBack));
    // ObstacleBounce reads this flag and leaves the racer alone.
    if (auto* bounce = racer.getComponent<PlayerBounce>()) bounce->BounceFlag = true;
    racerBody->addForce(engine::Vec3(0.f, kKickUp, kKickBack), engine::ForceMode::VelocityChange);
  } else if (auto* bounce = racer.getComponent<PlayerBounce>()) {
    bounce->BounceFlag = true;
  }
  if (auto* body = gameObject().getComponent<engine::Rigidbody>()) body->setUseGravity(true);
}
