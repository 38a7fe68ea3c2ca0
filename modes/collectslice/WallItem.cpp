/*
 * Labels a panel and applies its effect to the sword runner's count. Contacts and trigger entries
 * both end in Reached, which uses the wall's shared ifCollision flag to let one panel per wall
 * take effect.
 */
#include "modes/collectslice/WallItem.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Labels.h"
#include "modes/collectslice/SwordBarrierWall.h"
#include "modes/collectslice/SwordsPlayerAcard.h"

void WallItem::awake() {
  showText = gameObject().getComponentInChildren<engine::TextLabel>(true);
  swordBarrierWall = gameObject().getComponentInParent<SwordBarrierWall>();
}

void WallItem::start() {
  engine::TextLabel* text = showText.get();
  if (!text) return;
  if (addType == 0 || addType == 1) {
    std::string label(1, addType == 0 ? '+' : 'X');
    label += std::to_string(addNum);
    text->text = label;
  } else if (addType == 2) {
    text->text = "??";
  }
}

void WallItem::onCollisionEnter(const engine::Collision& collision) {
  // The body's object is preferred over the collider's, because Reached checks the layer and finds
  // the runner on that one object, which may be a parent of the collider that touched.
  engine::GameObject* body = collision.rigidbody ? &collision.rigidbody->gameObject() : collision.gameObject;
  if (body) Reached(*body);
}

void WallItem::onTriggerEnter(engine::Collider& other) {
  engine::Rigidbody* rb = other.attachedRigidbody();
  Reached(rb ? rb->gameObject() : other.gameObject());
}

void WallItem::Reached(engine::GameObject& body) {
  SwordBarrierWall* wall = swordBarrierWall.get();
  // A panel without a wall has no shared flag and reacts on its own.
  if (body.layer() != scene().layerFromName("Player") || (wall && wall->ifCollision)) return;
  auto* runner = body.getComponent<SwordsPlayerAcard>();
  if (!runner) return;
  switch (addType) {
    case 0: runner->AdditionSwordNum(addNum); break;
    case 1: runner->MultiplicationSwordNum(addNum); break;
    case 2: runner->RequestMarkSwordNum(addNum); break;
    // An unknown type leaves the count alone, but the panel still goes and the wall still counts
    // as used.
    default: break;
  }
  if (wall) wall->ifCollision = true;
  scene().destroy(&gameObject());
}
