#include "race/BulletPile.h"

#include "core/AudioManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "race/BagManager.h"

void BulletPile::onTriggerEnter(engine::Collider& other) {
  engine::Rigidbody* body = other.attachedRigidbody();
  Collect(body ? body->gameObject() : other.gameObject());
}

void BulletPile::Collect(engine::GameObject& body) {
  // Two racers (or two colliders of one racer) reaching the pile in the same step would both find
  // it still standing until the frame ends; only the first gets the bullets.
  if (taken_) return;
  if (!body.compareTag("Player") && !body.compareTag("AiPlayer")) return;
  BagManager* bag = body.getComponentInChildren<BagManager>();
  if (!bag) return;
  taken_ = true;
  bagManager = bag;
  if (AudioManager::singleton) AudioManager::singleton->PlayBulletCollet();
  bag->AddBullets(bulletsNum);
  scene().destroy(&gameObject());
}
