#include "race/TurtleMove.h"

#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "race/ObstacleContact.h"
#include "race/TurtleStateMachineMove.h"

void TurtleMove::start() {
  if (auto* ani = gameObject().getComponent<engine::Animator>()) ani->setBool("ifMove", true);
}

void TurtleMove::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag("Wall") || obstacle::BodyObject(other).compareTag("Wall")) TurnAtWall();
}

bool TurtleMove::TurnAtWall() {
  const float now = scene().clock().time();
  if (now < delatTIme) return false;
  delatTIme = now + kTurnGap;
  const engine::Quat q = transform().rotation();
  const float yaw = q.y < 0.1f ? 180.f : 0.f;
  // The quaternion's x and z parts stand in for pitch and roll, read as degrees (both 0 for a turtle
  // that only turns about the vertical).
  transform().setRotation(engine::fromEuler(engine::Vec3(q.x, yaw, q.z)));
  return true;
}

void TurtleStateMachineMove::onStateUpdate(engine::Animator& animator, const engine::AnimStateInfo&) {
  if (!GameStatusManager::singleton || !GameStatusManager::singleton->IfPlay()) return;
  engine::Transform& t = animator.transform();
  t.setPosition(t.position() + t.forward() * speed * animator.scene().clock().deltaTime());
}
