/*
 * Looks for targets in two stages each frame: a box round the whole fan is tested first, and the
 * rays are cast one by one only if something may be inside it. The result leaves through the
 * animator's "JumpAttack" bool, which this code sets but does not clear; JumpAttackMachine and
 * RodBeatAcard::Reset do that.
 */
#include "modes/wallmelee/RayTambloPlayer.h"

#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "modes/wallmelee/AttackedObject.h"
#include "modes/wallmelee/Wall.h"

engine::Vec3 RayTambloPlayer::GetDirectionFromAngle(float degrees, engine::Vec3 axis, engine::Vec3 zerothDirection) {
  return engine::angleAxis(degrees, axis) * zerothDirection;
}

engine::Vec3 RayTambloPlayer::GetOriginHight() const { return transform().position() + engine::kUp * HeightOffset; }

void RayTambloPlayer::update() {
  engine::Animator* animator = gameObject().getComponent<engine::Animator>();
  const engine::Vec3 forward = transform().forward();
  const engine::Vec3 origin = GetOriginHight();
  // Most frames nothing the sensor looks for is in reach: one look at the bounds round the fan
  // stands for its rays, which would all miss.
  engine::Vec3 lo = origin, hi = origin;
  // The box starts as the origin point and grows to each ray's end. A direction of almost no
  // length is left out because normalizing it would divide by about zero.
  for (float a : Angles) {
    const engine::Vec3 d = GetDirectionFromAngle(a, engine::kUp, forward);
    if (glm::length(d) > 1e-12f) {
      lo = glm::min(lo, origin + glm::normalize(d) * RayDistance);
      hi = glm::max(hi, origin + glm::normalize(d) * RayDistance);
    }
  }
  // With no Angles both this shortcut and the loop below are skipped, so hitObject keeps its old
  // value.
  if (!Angles.empty() && !engine::Physics::anyBoundsInBox(scene(), lo - kBoundsPad, hi + kBoundsPad, CollisionLayer)) {
    hitObject = nullptr;
    return;
  }
  for (float a : Angles) {
    engine::RaycastHit hit;
    const engine::Vec3 direction = GetDirectionFromAngle(a, engine::kUp, forward);
    if (scene().clock().time() < resumeTime ||
        !engine::Physics::raycast(scene(), engine::Ray{origin, direction}, RayDistance, hit, CollisionLayer)) {
      hitObject = nullptr;
      continue;
    }
    engine::GameObject* object = hit.gameObject;
    hitObject = object;
    if (!object || !animator) continue;
    AttackedObject* target = object->getComponent<AttackedObject>();
    // The ray may strike a collider below the body's object, so the body's object is tried when
    // the collider's own has no AttackedObject.
    if (!target && hit.rigidbody) target = hit.rigidbody->gameObject().getComponent<AttackedObject>();
    if (target && !target->ifAttacked) {
      animator->setBool("JumpAttack", true);
      return;
    }
    if (Wall* wall = object->getComponentInParent<Wall>(); wall && !wall->IfBlast) {
      animator->setBool("JumpAttack", true);
      return;
    }
  }
}
