/*
 * Chooses a target from the worm's segments each late update, then eases position and rotation as
 * the follow camera does. While a segment flies, its destination flat is remembered. When no
 * segment is returned, that flat becomes the target and the game status is told to begin the win
 * dance.
 */
#include "common/WinCamera.h"

#include <vector>

#include "common/CameraSmoothing.h"
#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "modes/worm/BodySeg2.h"
#include "modes/worm/WormBodyManager.h"
#include "race/FlatObject.h"

void WinCamera::awake() { oriQuaternion = transform().rotation(); }

void WinCamera::lateUpdate() {
  std::vector<BodySeg2*> segments;
  if (engine::GameObject* base = WormBase.get()) segments = base->getComponentsInChildren<BodySeg2>();
  BodySeg2* f = segments.size() == 1 ? segments.front() : WormBodyManager::GetMaxFlyBodySeg2(segments);
  if (!f) {
    FlatObject* flat = maxFlatObject.get();
    // No flight has been recorded yet, so the camera holds still and the state stays unchanged.
    if (!flat) return;
    targetTransform = &flat->gameObject();
    // Runs on every frame spent in this branch, not just the first.
    if (GameStatusManager::singleton) GameStatusManager::singleton->SetGameWinDance();
  } else if (FlatObject* flight = f->targetFlat.get()) {
    targetTransform = &f->gameObject();
    maxFlatObject = flight;
  }
  engine::GameObject* target = targetTransform.get();
  if (!target) return;
  const engine::Vec3 p = target->transform().position();
  cameraX = p.x;
  cameraY = p.y;
  cameraZ = p.z;
  const float dt = scene().clock().deltaTime();
  const engine::Vec3 goal(cameraX + x, cameraY + 2.f * y, cameraZ + z);
  transform().setPosition(camera_smoothing::Toward(transform().position(), goal, dt, smooth));
  transform().setRotation(
      camera_smoothing::Nlerp(transform().rotation(), oriQuaternion, camera_smoothing::Fraction(rotateSpeed, dt)));
}
