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
  // The pile stands until the end of the frame: racers running in step all reach it then and each
  // gets its bullets, but a racer whose two colliders enter is served once.
  if (!body.compareTag("Player") && !body.compareTag("AiPlayer")) return;
  BagManager* bag = body.getComponentInChildren<BagManager>();
  if (!bag) return;
  for (const auto& h : served_)
    if (h.get() == bag) return;
  served_.emplace_back(bag);
  bagManager = bag;
  if (AudioManager::singleton) AudioManager::singleton->PlayBulletCollet();
  bag->AddBullets(bulletsNum);
  scene().destroy(&gameObject());
}
