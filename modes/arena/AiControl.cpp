/*
 * Turns and moves its own object from the stick's inputH and inputV, and leaves it untouched while
 * both are zero.
 */
#include "modes/arena/AiControl.h"

#include "core/GameStatusManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "modes/arena/RockerContralPlayer.h"

namespace PelunControl {

void AiControl::MoveToCrystle() {
  if (!GameStatusManager::singleton || !GameStatusManager::singleton->IfPlay()) return;
  const RockerContralPlayer* stick = rockerContralPlayer.get();
  if (!stick) return;
  const float h = stick->inputH, v = stick->inputV;
  if (h == 0.f && v == 0.f) return;
  engine::Transform& t = transform();
  const float step = scene().clock().fixedDeltaTime();
  const engine::Quat q0 = t.rotation();
  const engine::Vec3 p = t.position();
  // Used only to obtain the target rotation q1; the blend below starts from the saved q0.
  t.lookAt(engine::Vec3(p.x + h, p.y, p.z + v));
  const engine::Quat q1 = t.rotation();
  t.setRotation(engine::slerp(q0, q1, step * 0.6f * rotateSpeed));
  // forward() is read after the blended rotation is set, so the step follows the new heading.
  t.setPosition(p + t.forward() * (moveSpeed * step));
}

}  // namespace PelunControl
