/*
 * Helps racers climb a short-lived step. The height measured in awake feeds both contact paths: a
 * solid contact reports the step's top to PlayerAcard, while a trigger contact moves the racer's
 * transform directly. Both act only on tagged racers that pass IsBelowAndBehind.
 */
#include "drawing/DrawStep.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "race/PlayerAcard.h"

namespace {
bool isRacer(const engine::GameObject& o) { return o.compareTag("Player") || o.compareTag("AiPlayer"); }
}  // namespace

void DrawStep::awake() {
  if (auto* r = gameObject().getComponent<engine::MeshRenderer>()) objMeshFilter = r->mesh;
  // Without a mesh the size, and so the height, is zero.
  sizeSolidBall = objMeshFilter ? objMeshFilter->bounds().size() : engine::Vec3(0.f);
  obgHeight = sizeSolidBall.y * transform().localScale().z;
}

void DrawStep::start() { scene().destroy(&gameObject(), destroyDelayTime); }

bool DrawStep::IsBelowAndBehind(engine::Vec3 racer) const {
  const engine::Vec3 p = transform().position();
  // For a step at y = 1 with height 0.2, the racer must be below 1.1 and at a smaller z.
  return racer.y < p.y + obgHeight * 0.5f && racer.z < p.z;
}

void DrawStep::onCollisionStay(const engine::Collision& c) {
  engine::GameObject* other = c.gameObject;
  if (!other || !isRacer(*other) || !IsBelowAndBehind(other->transform().position())) return;
  if (auto* racer = other->getComponent<PlayerAcard>())
    racer->addColliderStair(transform().position() + engine::kUp * obgHeight * 0.5f);
}

void DrawStep::onTriggerStay(engine::Collider& collider) {
  engine::Rigidbody* body = collider.attachedRigidbody();
  // A collider with a body stands for the body's object, so the tag and the moved transform are
  // the racer's even if a child collider touched.
  engine::GameObject* other = body ? &body->gameObject() : &collider.gameObject();
  if (!other || !isRacer(*other)) return;
  const engine::Vec3 at = other->transform().position();
  if (!IsBelowAndBehind(at)) return;
  const engine::Vec3 target = transform().position() + engine::kUp * obgHeight +
                              engine::kUp * (other->transform().localScale().y * 0.5f);
  // At 0.02 s per call and speed 5, the racer covers a tenth of the remaining way, in x and z too;
  // the clamp prevents overshoot on a long frame.
  const float f = std::clamp(scene().clock().deltaTime() * StairSpeed, 0.f, 1.f);
  other->transform().setPosition(at + (target - at) * f);
}
