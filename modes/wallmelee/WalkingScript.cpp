/*
 * Moves the animated character forward in each frame of the state, at a speed that grows with its
 * rod's level.
 */
#include "modes/wallmelee/WalkingScript.h"

#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "modes/wallmelee/LongWeapon.h"

void WalkingScript::onStateUpdate(engine::Animator& animator, const engine::AnimStateInfo&) {
  if (!GameStatusManager::singleton || !GameStatusManager::singleton->IfPlay()) return;
  engine::GameObject& o = animator.gameObject();
  const LongWeapon* rod = o.getComponentInChildren<LongWeapon>(true);
  const float speed = walkSpeed + kSpeedPerRodLevel * static_cast<float>(rod ? rod->GetLevelNum() : 0);
  engine::Transform& t = o.transform();
  // Scaling by frame time keeps the speed even: at 14 units/s a 0.02 s frame covers 0.28 units.
  t.setPosition(t.position() + t.forward() * (speed * o.scene().clock().deltaTime()));
}
